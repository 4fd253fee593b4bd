#include "platform/sys/sharedlibrary.h"

#include <dlfcn.h>

namespace rt {

void* SharedLibrary::address(const char* name) {
    // Never closed: the functions taken from it stay valid for the whole run.
    std::call_once(m_opened, [this] { m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL); });
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

} // namespace rt
