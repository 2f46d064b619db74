// The finished library, loaded at run time as a host loads it. linux/ and windows/ implement this.
#pragma once

#include "quorvex.h"

#include <string>

/// Calls an export of a Library: CALL(library, SetModel)(3).
#define CALL(library, name) reinterpret_cast<decltype(&(name))>((library).Find(#name))

class Library {
public:
    /// Throws if the file, in the current folder, cannot be loaded.
    explicit Library(const std::string& fileName = LIBRARY_FILE_NAME);
    /// Unloads it.
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    using Export = void (*)();
    Export Find(const char* name) const;

private:
    void* m_handle;
};

/// Runs a program, named from the current folder, and gives its exit status.
int RunProgram(const std::string& commandLine);
