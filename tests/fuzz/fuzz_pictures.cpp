// Fuzz entry point of the program's XPM reader (rt::ui::readXpm), the reader of every picture the
// program shows.
//
// An input is the text of a picture file. Whatever it holds, the reader returns an image or a null
// image, without a crash, and takes no more memory at once than the text can fill: an image has
// at least one character of text for each of its pixels, so that no single allocation may exceed
// a fixed multiple of the text's size (a header claiming 32767 by 32767 pixels over a few rows is
// refused before anything is made for it), and no image has more pixels than the text has bytes.
//
// The seeds: the program's pictures (data/graphics) and the texts that once broke the reader
// (tests/fuzz/corpus/*.xpm).
//
//   fuzz_pictures GRAPHICS_DIR CORPUS_DIR
#include "replay.h"

#include "platform/ui/xpm.h"

#include <QDirIterator>
#include <QFile>
#include <QCoreApplication>
#include <atomic>

#ifndef QV_LIBFUZZER
// The largest single allocation while the reader runs. (Under libFuzzer, -malloc_limit_mb does
// this job.) Every allocation of the program goes through these, which hand it on to the C
// library's own allocator.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {

std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

void note(size_t size) {
    if (!g_watching.load(std::memory_order_relaxed)) return;
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {}
}

} // namespace

extern "C" void* malloc(size_t size) {
    note(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) {
    note(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, size_t size) {
    note(size);
    return __libc_realloc(p, size);
}
#endif

namespace {

void check(const QByteArray& input) {
#ifndef QV_LIBFUZZER
    g_largest = 0;
    g_watching = true;
#endif
    const QImage image = rt::ui::readXpm(input);
#ifndef QV_LIBFUZZER
    g_watching = false;
    const size_t bound = 64 * size_t(input.size()) + (size_t(1) << 20);
    if (g_largest > bound)
        fuzz::fail(QStringLiteral("the reader took %1 bytes at once for a text of %2 bytes")
                       .arg(qulonglong(g_largest.load()))
                       .arg(input.size()),
                   input);
#endif
    if (qsizetype(image.width()) * image.height() > input.size())
        fuzz::fail(QStringLiteral("an image of %1 by %2 pixels from a text of %3 bytes")
                       .arg(image.width())
                       .arg(image.height())
                       .arg(input.size()),
                   input);
}

QList<QByteArray> seeds(const QStringList& folders) {
    QList<QByteArray> out;
    for (const QString& dir : folders) {
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly) || f.peek(9) != "/* XPM */") continue;
            out << f.readAll();
        }
    }
    return out;
}

} // namespace

#ifndef QV_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList folders = fuzz::corpusFolders(argc, argv);
    const QList<QByteArray> dictionary = {"\"", "\",\n\"", "/*", "*/", " c ", "None", "#FFFFFF", " 32767", "0 ",
                                          " 4", "\\", "\n"};
    return fuzz::run(argc, argv, seeds(folders), dictionary, 100, check);
}
#endif

QV_FUZZ_TARGET(check)
