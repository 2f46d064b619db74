#include "library/library.h"

#include <windows.h>

#include <process.h>

#include <stdexcept>

Library::Library(const std::string& fileName) : m_handle(LoadLibraryA((".\\" + fileName).c_str()))
{
    if (!m_handle)
        throw std::runtime_error("cannot load " + fileName);
}

Library::~Library()
{
    FreeLibrary(static_cast<HMODULE>(m_handle));
}

Library::Export Library::Find(const char* name) const
{
    return reinterpret_cast<Export>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

int RunProgram(const std::string& commandLine)
{
    const std::string program = commandLine.substr(0, commandLine.find(' '));
    return static_cast<int>(_spawnl(_P_WAIT, program.c_str(), commandLine.c_str(), nullptr));
}
