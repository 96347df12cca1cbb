/*
 * Wraps libsodium for passwords: every call first runs init(), whose static keeps sodium_init's
 * result for the whole process. hash() makes a salted hash string at libsodium's interactive cost
 * limits, and verify() accepts only stored text that starts as an Argon2 hash.
 */
#include "password.h"

#include <sodium.h>

#include <QByteArray>

namespace password {

bool init()
{
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QString hash(const QString &plain)
{
    if (!init()) return {};
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool looksHashed(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verify(const QString &stored, const QString &typed)
{
    // A clear-text stored value never matches, even when the typed text is exactly the same.
    if (!init() || !looksHashed(stored)) return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), t.constData(), static_cast<unsigned long long>(t.size())) == 0;
}

QString generate(int length)
{
    init();
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[randombytes_uniform(sizeof(alphabet) - 1)]);
    return out;
}

} // namespace password
