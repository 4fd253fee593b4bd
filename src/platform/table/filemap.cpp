#include "platform/table/filemap.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>

namespace rt {

namespace {

// The copy running on this thread under the guard, where a SIGBUS returns to. Volatile, and
// fenced below, so that the compiler keeps the stores around the copy where they are written.
thread_local sigjmp_buf* volatile t_guard = nullptr;
struct sigaction g_previous {};

void onBusError(int signal, siginfo_t* info, void* context) {
    if (sigjmp_buf* guard = t_guard) {
        t_guard = nullptr;
        siglongjmp(*guard, 1);
    }
    // Not a guarded copy: what was there before handles it.
    if (g_previous.sa_flags & SA_SIGINFO) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler != SIG_IGN && g_previous.sa_handler != SIG_DFL) {
        g_previous.sa_handler(signal);
    } else {
        std::signal(SIGBUS, SIG_DFL);
        std::raise(SIGBUS);
    }
}

void installGuard() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        // SA_NODEFER: the signal stays unblocked once the copy is abandoned, so that the jump
        // back need not restore the signal mask (which would cost a system call per copy).
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_previous);
    });
}

// Copies n bytes; false when touching them raised SIGBUS.
bool guardedCopy(char* out, const char* from, size_t n) {
    sigjmp_buf guard;
    if (sigsetjmp(guard, 0) != 0) return false;
    t_guard = &guard;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(out, from, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_guard = nullptr;
    return true;
}

} // namespace

FileMap::~FileMap() { detach(); }

void FileMap::attach(int fd) {
    installGuard();
    detach();
    m_fd = fd;
    remap();
}

void FileMap::detach() {
    if (m_data) munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    m_data = nullptr;
    m_size = 0;
    m_fd = -1;
}

bool FileMap::covers(qint64 offset, qint64 length) {
    if (offset >= 0 && length >= 0 && offset + length <= m_size) return true;
    remap();
    return offset >= 0 && length >= 0 && offset + length <= m_size;
}

bool FileMap::read(qint64 offset, qint64 length, char* out) {
    if (!covers(offset, length)) return false;
    if (length == 0 || guardedCopy(out, m_data + offset, size_t(length))) return true;
    // The file was cut short under the view: it is seen at its new size from now on.
    remap();
    return covers(offset, length) && guardedCopy(out, m_data + offset, size_t(length));
}

void FileMap::remap() {
    if (m_fd < 0) return;
    struct stat st {};
    if (fstat(m_fd, &st) != 0) return;
    if (m_data) munmap(const_cast<char*>(m_data), static_cast<size_t>(m_size));
    m_data = nullptr;
    m_size = 0;
    if (st.st_size == 0) return;
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (p == MAP_FAILED) return;
    m_data = static_cast<const char*>(p);
    m_size = st.st_size;
}

} // namespace rt
