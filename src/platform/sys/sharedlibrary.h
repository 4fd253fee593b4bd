#pragma once
// rt::SharedLibrary: a system library opened when the program first needs it, not when it
// starts. A library the start-up never uses (the password hashing, ODBC's diagnostic records)
// then costs the start-up nothing: neither loading nor relocating it.
//
// The library is opened at the first symbol() call, once, by any thread; a library that is
// already loaded (by a Qt plugin, say) is the same one. A library or symbol that is missing gives
// nullptr, which the caller turns into its own error.
//
//   static rt::SharedLibrary sodium(QV_SODIUM_SONAME);          // "libsodium.so.23"
//   auto* init = sodium.symbol<decltype(sodium_init)>("sodium_init");
//   if (!init || init() < 0) ...                                 // the library could not start
#include <mutex>

namespace rt {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname) : m_soname(soname) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function of that name in the library, typed as F (a function type); nullptr when the
    // library cannot be opened or holds no such symbol.
    template <class F>
    F* symbol(const char* name) {
        return reinterpret_cast<F*>(address(name));
    }

private:
    void* address(const char* name);

    const char* m_soname;
    std::once_flag m_opened;
    void* m_handle = nullptr;
};

} // namespace rt
