#pragma once
// What the fuzz entry points share: each is a small program that hands inputs, one at a time, to
// a reader of outside input and checks what the reader promises (no crash, no hang, no error but
// the run time's, the properties the program names). In CI it replays its corpus, the real files
// the project ships plus the cases that once broke a reader, and a fixed number of deterministic
// mutations of each; built with clang's libFuzzer (-DQV_LIBFUZZER=ON), the same check is the
// fuzzer's target, and `--write-corpus DIR` writes the seeds for it to start from.
//
//   fuzz_conditions                    replays the seeds and their mutations; exit 0 when all held
//   fuzz_conditions --write-corpus c/  the seeds as files, for a fuzzer's corpus folder
//
// A broken promise prints what broke with the input (hex) and aborts, so that the test fails and
// a fuzzer keeps the input.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fuzz {

using Check = void (*)(const QByteArray& input);

[[noreturn]] void fail(const QString& why, const QByteArray& input);

// The nth deterministic mutation of the seed: a few byte-level edits (flipped bits, boundary
// values written as 16- and 32-bit integers of both byte orders, cuts, repeats, insertions of
// the dictionary's tokens), the same on every machine.
QByteArray mutate(const QByteArray& seed, unsigned n, const QList<QByteArray>& dictionary);

// The arguments that name corpus folders: all but the options and the folder --write-corpus names.
QStringList corpusFolders(int argc, char** argv);

// The program's main: replays every seed, then mutationsPerSeed mutations of each.
int run(int argc, char** argv, const QList<QByteArray>& seeds, const QList<QByteArray>& dictionary,
        int mutationsPerSeed, Check check);

} // namespace fuzz

#ifdef QV_LIBFUZZER
#define QV_FUZZ_TARGET(check)                                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {                \
        check(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));                   \
        return 0;                                                                                  \
    }
#else
#define QV_FUZZ_TARGET(check)
#endif
