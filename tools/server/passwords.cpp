/*
 * Hashes and checks passwords through libsodium, whose start-up each path runs first.
 */
#include "passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace oralnest::server::passwords {
namespace {

// The static runs sodium_init() once; it returns 1 when the library was already started, so only a
// negative value is a failure.
void initialise() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

} // namespace

QString hash(const QString& password) {
    initialise();
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), quint64(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verify(const QString& password, const QString& hash) {
    initialise();
    const QByteArray clear = password.toUtf8();
    // Salt and cost settings are read from the stored string, so hashes made with other settings
    // still verify.
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), clear.constData(), quint64(clear.size())) ==
           0;
}

void verifyNothing(const QString& password) {
    // Made by hash() itself, so checking it costs the same as checking a stored hash.
    static const QString dummy = hash(QStringLiteral("no such pupil"));
    verify(password, dummy);
}

} // namespace oralnest::server::passwords
