/*
 * Loads the library from the current folder with dlopen, finds its exports by name for CALL to
 * cast, and runs programs through the shell, giving -1 unless they exit normally.
 */
#include "library/library.h"

#include <dlfcn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

Library::Library(const std::string& fileName)
    : m_handle(dlopen(("./" + fileName).c_str(), RTLD_NOW))
{
    if (!m_handle)
        throw std::runtime_error(dlerror());
}

Library::~Library()
{
    dlclose(m_handle);
}

Library::Export Library::Find(const char* name) const
{
    return reinterpret_cast<Export>(dlsym(m_handle, name));
}

int RunProgram(const std::string& commandLine)
{
    const int status = std::system(("./" + commandLine).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
