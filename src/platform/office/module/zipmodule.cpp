// The zip module (libqvzip.so): rt::office::ZipCodec over libzip, on archives held in memory.
#include "platform/office/zipcodec.h"

#include <memory>
#include <zip.h>

namespace {

// The text belongs to the error object, so the copy has to be made before zip_error_fini.
QString zipError(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// The same holds for an archive's message, which is copied before the archive is discarded.
QString archiveError(zip_t* archive) {
    return QString::fromUtf8(zip_strerror(archive));
}

// Discarding frees the archive without writing anything back, which suits one opened only to be
// read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

// Answers an empty string on success, else the reason. The caller must have checked the declared
// size against its limits, because that many bytes are reserved before the first one is read.
QString readEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat, QByteArray* data) {
    const QString name = QString::fromUtf8(stat.name);
    EntryFile file(zip_fopen_index(archive, index, 0));
    if (!file)
        return QStringLiteral("entry %1 cannot be read: %2").arg(name, archiveError(archive));
    data->resize(qsizetype(stat.size));
    zip_uint64_t done = 0;
    // One read may give fewer bytes than asked for, so reading goes on until the declared size is
    // reached or the data ends.
    while (done < stat.size) {
        const zip_int64_t got = zip_fread(file.get(), data->data() + done, stat.size - done);
        if (got < 0)
            return QStringLiteral("entry %1 is damaged: %2")
                .arg(name, QString::fromUtf8(zip_file_strerror(file.get())));
        if (got == 0) break;
        done += zip_uint64_t(got);
    }
    // One more byte is asked for to test the end. For an entry declared as 100 bytes, 90 stop the
    // loop early and 140 still have a byte to give here; both are refused, and so is a read that
    // fails at this point.
    char more = 0;
    if (done != stat.size || zip_fread(file.get(), &more, 1) != 0)
        return QStringLiteral("entry %1 is damaged: its size is not the size it declares")
            .arg(name);
    return QString();
}

class LibzipCodec final : public rt::office::ZipCodec {
public:
    // An empty answer means success. After a failure the list may already hold the entries read
    // before it, so a caller uses the list only when the answer is empty.
    QString read(const QByteArray& bytes, const rt::office::ZipLimits& limits,
                 QList<rt::office::ZipEntry>* entries) const override {
        zip_error_t error;
        zip_error_init(&error);
        // The source refers to the caller's bytes without copying them, so they must stay
        // unchanged until the archive is closed at the end of this call.
        zip_source_t* source =
            zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
        if (!source) {
            const QString why = zipError(&error);
            zip_error_fini(&error);
            return why;
        }
        Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        if (!archive) {
            // An opened archive takes over the source; after a failed open it still belongs to
            // this method and is freed here.
            zip_source_free(source);
            const bool notZip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
            const QString why =
                notZip ? QStringLiteral("the file is not a zip archive") : zipError(&error);
            zip_error_fini(&error);
            return why;
        }
        zip_error_fini(&error);
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        // The number is checked before any entry is looked at, and folder entries, skipped below,
        // count towards it.
        if (count < 0 || count > limits.maxEntries)
            return QStringLiteral("the archive holds more than %1 entries").arg(limits.maxEntries);
        qint64 total = 0;
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            // libzip marks which fields it has filled in; without a name and a size the checks
            // below would have nothing to go by.
            if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 ||
                !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
                return QStringLiteral("entry %1 cannot be read: %2")
                    .arg(i + 1)
                    .arg(archiveError(archive.get()));
            const QString name = QString::fromUtf8(stat.name);
            if (name.endsWith(QLatin1Char('/'))) continue;
            // The declared size is compared while still unsigned, before it is converted and
            // before memory is reserved for it.
            if (stat.size > zip_uint64_t(limits.maxEntrySize))
                return QStringLiteral("entry %1 is too large (%2 bytes, at most %3)")
                    .arg(name)
                    .arg(stat.size)
                    .arg(limits.maxEntrySize);
            // The sum is tested after each entry, before its data is unpacked. With a total bound
            // of 100, entries of 60 and 50 bytes stop at the second, although each may be allowed
            // alone.
            total += qint64(stat.size);
            if (total > limits.maxTotalSize)
                return QStringLiteral("the entries are too large together (more than %1 bytes)")
                    .arg(limits.maxTotalSize);
            rt::office::ZipEntry entry{name, {}};
            const QString why = readEntry(archive.get(), zip_uint64_t(i), stat, &entry.data);
            if (!why.isEmpty()) return why;
            entries->append(std::move(entry));
        }
        return QString();
    }

    // Builds the archive in a growing memory buffer and copies it out once it is closed. The bytes
    // are touched only after the close has succeeded.
    QString write(const QList<rt::office::ZipEntry>& entries, QByteArray* bytes) const override {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (!buffer) {
            const QString why = zipError(&error);
            zip_error_fini(&error);
            return why;
        }
        zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
        if (!archive) {
            zip_source_free(buffer);
            const QString why = zipError(&error);
            zip_error_fini(&error);
            return why;
        }
        zip_error_fini(&error);
        // The buffer outlives the archive: the written bytes are read from it after the close.
        zip_source_keep(buffer);
        // Every failure between here and the close ends through this: the archive goes first, then
        // the extra hold on the buffer. The message is copied from the archive before the call, as
        // the archive is gone afterwards.
        const auto fail = [&](const QString& why) {
            zip_discard(archive);
            zip_source_free(buffer);
            return why;
        };
        for (const rt::office::ZipEntry& entry : entries) {
            // The entry's data is not copied; libzip reads and compresses it during zip_close, so
            // the entries must live until then.
            zip_source_t* data = zip_source_buffer(archive, entry.data.constData(),
                                                   zip_uint64_t(entry.data.size()), 0);
            if (!data) return fail(archiveError(archive));
            // Once added, the data source belongs to the archive, and only a failed add leaves it
            // to be freed here. When two entries share a name, the later one replaces the earlier.
            const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), data,
                                                   ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) {
                zip_source_free(data);
                return fail(archiveError(archive));
            }
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        }
        // A failed close leaves the archive open, so it still has to be discarded. After a
        // successful one the archive no longer exists and only the buffer is left to free.
        if (zip_close(archive) != 0) return fail(archiveError(archive));
        QString why;
        if (zip_source_open(buffer) != 0 || zip_source_seek(buffer, 0, SEEK_END) != 0) {
            why = zipError(zip_source_error(buffer));
        } else {
            // The position at the end is the archive's length; the source then goes back to the
            // start for the copy.
            const zip_int64_t size = zip_source_tell(buffer);
            zip_source_seek(buffer, 0, SEEK_SET);
            bytes->resize(qsizetype(size));
            if (size < 0 || zip_source_read(buffer, bytes->data(), zip_uint64_t(size)) != size)
                why = zipError(zip_source_error(buffer));
            zip_source_close(buffer);
        }
        zip_source_free(buffer);
        return why;
    }
};

} // namespace

// C linkage keeps the function's name plain, so it can be looked up in the loaded library. The
// codec is one static object without state of its own; callers share it and must not delete it.
extern "C" Q_DECL_EXPORT const rt::office::ZipCodec* qv_zip_codec() {
    static const LibzipCodec codec;
    return &codec;
}
