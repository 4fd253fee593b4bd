#include "platform/security/passwordhash.h"

#include "platform/error.h"

#include <sodium.h>

#include <QByteArray>

namespace rt {

namespace {

void start() {
    if (sodium_init() < 0)
        throw Error(errc::InvalidArgument, QStringLiteral("The password library could not start."));
}

// The text's bytes, wiped when the holder goes.
struct Secret {
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    ~Secret() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    QByteArray bytes;
};

} // namespace

int PasswordHash::encodedWidth() { return int(crypto_pwhash_STRBYTES) - 1; }

QString PasswordHash::make(const QString& text) {
    start();
    Secret secret(text);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.bytes.constData(), size_t(secret.bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(errc::InvalidArgument,
                    QStringLiteral("The password could not be hashed: out of memory."));
    return QString::fromLatin1(out);
}

bool PasswordHash::isEncoded(const QString& encoded) {
    return encoded.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) &&
           encoded.size() < int(crypto_pwhash_STRBYTES);
}

bool PasswordHash::verify(const QString& text, const QString& encoded) {
    const QString stored = encoded.trimmed();
    if (!isEncoded(stored)) return false;
    start();
    const QByteArray form = stored.toLatin1();
    Secret secret(text);
    return crypto_pwhash_str_verify(form.constData(), secret.bytes.constData(),
                                    size_t(secret.bytes.size())) == 0;
}

} // namespace rt
