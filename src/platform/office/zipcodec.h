#pragma once
// rt::office::ZipCodec: the zip archives a .docx package is stored in, read and written in
// memory. It lives in a module of its own, libqvzip.so in the program's folder, loaded the first
// time a document is read or written: the start-up then neither loads nor relocates the zip
// library and the compression and crypto libraries it brings. The module hands it over through
// one entry point, qv_zip_codec.
//
// An archive is the user's file and may be anything: read() checks every entry's size against
// the limits before it reads it, reads no more than that size, and answers why it stopped:
//
//   QList<rt::office::ZipEntry> entries;
//   QString failure = rt::office::zipCodec().read(bytes, rt::office::ZipLimits{}, &entries);
//   if (!failure.isEmpty()) ...;   // "the file is not a zip archive", "entry x.xml is too large"
//   QByteArray archive;
//   failure = rt::office::zipCodec().write(entries, &archive);   // deflated, in the order given
#include <QByteArray>
#include <QList>
#include <QString>

namespace rt::office {

struct ZipEntry {
    QString name;
    QByteArray data;
};

struct ZipLimits {
    qint64 maxEntries = 4096;
    qint64 maxEntrySize = 64ll << 20;  // uncompressed
    qint64 maxTotalSize = 256ll << 20; // all entries uncompressed
};

class ZipCodec {
public:
    // Every file entry (folders are left out), in the archive's order. Empty on success, else the
    // reason, in words for the user.
    virtual QString read(const QByteArray& archive, const ZipLimits& limits,
                         QList<ZipEntry>* entries) const = 0;
    virtual QString write(const QList<ZipEntry>& entries, QByteArray* archive) const = 0;

protected:
    ~ZipCodec() = default;
};

// The module's codec, loaded on first use. When the module cannot be loaded, throws rt::Error
// DocumentServer saying so.
const ZipCodec& zipCodec();

inline constexpr const char* kZipModuleFile = "libqvzip.so";
inline constexpr const char* kZipCodecEntry = "qv_zip_codec";

} // namespace rt::office
