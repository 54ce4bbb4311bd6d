/*
 * Opens a shared library and looks up its symbols, logging each failure.
 */
#include "base/loaded_library.h"

#include "base/log.h"

#include <dlfcn.h>

#include <string>

namespace tessera {

LoadedLibrary::LoadedLibrary(const char* soname) : soname_(soname) {
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) logLine(std::string("cannot open ") + soname + ": " + dlerror());
}

void* LoadedLibrary::symbol(const char* name) const {
    void* found = dlsym(handle_, name);
    if (!found) logLine(std::string(soname_) + " has no " + name);
    return found;
}

} // namespace tessera
