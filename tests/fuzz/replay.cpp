/*
 * Hands a check the seeds unchanged, then a fixed number of altered copies of each, and ends the
 * process at the first input that breaks a promise. run() gets the altered copies from mutate(),
 * whose edits depend only on the seed, the mutation number and the dictionary, so a failure comes
 * back on the next run. A check reports through fail(), which does not return, so reaching the end
 * of run() means the checks passed. With --write-corpus and a folder, run() stores the seeds as
 * files and checks nothing.
 */
#include "replay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace fuzz {

void fail(const QString& why, const QByteArray& input) {
    std::fprintf(stderr, "fuzz: %s\ninput (%lld bytes): %s\n", why.toLocal8Bit().constData(),
                 static_cast<long long>(input.size()), input.left(4096).toHex().constData());
    std::abort();
}

namespace {

const quint32 kBoundaries[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0xFFFF, 0x10000, 16000000, 12000000,
                               0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};

void writeInteger(QByteArray& b, std::mt19937& rng, quint32 value) {
    const int width = rng() % 2 ? 4 : 2;
    // A buffer shorter than the integer is left alone; past this point span is at least width, so
    // the modulus below is at least 1.
    if (b.size() < width) return;
    // Headers hold most of what a reader trusts: their first bytes are edited more often.
    const qsizetype span = rng() % 2 ? std::min<qsizetype>(b.size(), 64) : b.size();
    const qsizetype at = qsizetype(rng() % quint32(span - width + 1));
    char bytes[4];
    if (rng() % 2) qToLittleEndian<quint32>(value, bytes);
    else qToBigEndian<quint32>(value, bytes);
    // A 2-byte write takes either half of the four bytes: 0x10000 in little-endian order is 00 00
    // 01 00, so the halves give 00 00 or 01 00.
    std::memcpy(b.data() + at, width == 4 ? bytes : bytes + (rng() % 2 ? 0 : 2), size_t(width));
}

} // namespace

QByteArray mutate(const QByteArray& seed, unsigned n, const QList<QByteArray>& dictionary) {
    // The generator's sequence is fixed by the C++ standard, and its raw output is reduced with %
    // because the standard distributions may differ between libraries.
    std::mt19937 rng(n * 2654435761u + quint32(seed.size()));
    QByteArray b = seed;
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const quint32 pos = b.isEmpty() ? 0 : quint32(rng() % quint32(b.size()));
        switch (rng() % 8) {
        case 0:
            if (!b.isEmpty()) b[pos] = char(b[pos] ^ char(1 << (rng() % 8)));
            break;
        case 1:
            if (!b.isEmpty()) b[pos] = char(kBoundaries[rng() % std::size(kBoundaries)]);
            break;
        case 2:
        case 3: {
            quint32 value = kBoundaries[rng() % std::size(kBoundaries)];
            // Gives size - 1, size or size + 1; for an empty buffer the first wraps to 0xFFFFFFFF.
            if (rng() % 3 == 0) value = quint32(b.size()) + (rng() % 3) - 1; // around the size
            writeInteger(b, rng, value);
            break;
        }
        case 4: b.truncate(pos); break;
        case 5: {
            const quint32 length = 1 + rng() % 64;
            b.insert(pos, b.mid(pos, length));
            break;
        }
        case 6: b.remove(pos, 1 + rng() % 16); break;
        default:
            if (!dictionary.isEmpty()) b.insert(pos, dictionary[int(rng() % quint32(dictionary.size()))]);
            break;
        }
    }
    return b;
}

QStringList corpusFolders(int argc, char** argv) {
    QStringList folders;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' && (i == 1 || std::strcmp(argv[i - 1], "--write-corpus") != 0))
            folders << QString::fromLocal8Bit(argv[i]);
    return folders;
}

int run(int argc, char** argv, const QList<QByteArray>& seeds, const QList<QByteArray>& dictionary,
        int mutationsPerSeed, Check check) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--write-corpus") != 0) continue;
        const QDir dir(QString::fromLocal8Bit(argv[i + 1]));
        QDir().mkpath(dir.path());
        for (const QByteArray& seed : seeds) {
            // The name is the hash of the content, so equal seeds share one file.
            QFile f(dir.filePath(QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex())));
            if (!f.open(QIODevice::WriteOnly) || f.write(seed) != seed.size()) return 1;
        }
        std::printf("%lld seeds written to %s\n", static_cast<long long>(seeds.size()), argv[i + 1]);
        return 0;
    }
    if (seeds.isEmpty()) {
        std::fprintf(stderr, "fuzz: no seeds (is the corpus where the arguments say?)\n");
        return 1;
    }
    long long runs = 0;
    for (const QByteArray& seed : seeds) {
        check(seed);
        ++runs;
    }
    for (int m = 0; m < mutationsPerSeed; ++m) {
        for (int s = 0; s < seeds.size(); ++s) {
            // Numbers the mutations without repeats: with 3 seeds, round 2 and seed 1 give 2 * 3 +
            // 1 = 7.
            check(mutate(seeds[s], unsigned(m * seeds.size() + s), dictionary));
            ++runs;
        }
    }
    std::printf("%lld inputs from %lld seeds: every promise held\n", runs, static_cast<long long>(seeds.size()));
    return 0;
}

} // namespace fuzz
