#include "platform/security/passwordhash.h"

#include "platform/error.h"
#include "platform/sys/sharedlibrary.h"

#include <sodium.h>

#include <QByteArray>

namespace rt {

namespace {

// libsodium is opened the first time a password is hashed or checked: the start-up never needs it.
SharedLibrary& sodium() {
    static SharedLibrary library(QV_SODIUM_SONAME);
    return library;
}

[[noreturn]] void notStarted() {
    throw Error(errc::InvalidArgument, QStringLiteral("The password library could not start."));
}

// The library's function of that name, once the library has started.
template <class F>
F* function(const char* name) {
    auto* init = sodium().symbol<decltype(sodium_init)>("sodium_init");
    F* f = sodium().symbol<F>(name);
    if (!init || !f || init() < 0) notStarted();
    return f;
}

// The text's bytes, wiped when the holder goes.
struct Secret {
    explicit Secret(const QString& text) : bytes(text.toUtf8()) {}
    ~Secret() {
        // A secret is made only once the library has started; the fallback is for the form's sake.
        if (auto* wipe = sodium().symbol<decltype(sodium_memzero)>("sodium_memzero"))
            wipe(bytes.data(), size_t(bytes.size()));
        else
            bytes.fill('\0');
    }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    QByteArray bytes;
};

} // namespace

int PasswordHash::encodedWidth() { return int(crypto_pwhash_STRBYTES) - 1; }

QString PasswordHash::make(const QString& text) {
    auto* hash = function<decltype(crypto_pwhash_str_alg)>("crypto_pwhash_str_alg");
    Secret secret(text);
    char out[crypto_pwhash_STRBYTES];
    if (hash(out, secret.bytes.constData(), size_t(secret.bytes.size()),
             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
             crypto_pwhash_ALG_ARGON2ID13) != 0)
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
    auto* check = function<decltype(crypto_pwhash_str_verify)>("crypto_pwhash_str_verify");
    const QByteArray form = stored.toLatin1();
    Secret secret(text);
    return check(form.constData(), secret.bytes.constData(), size_t(secret.bytes.size())) == 0;
}

} // namespace rt
