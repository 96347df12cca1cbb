#pragma once
// Passwords are kept only as salted slow hashes (Argon2id) and checked here.
#include <QString>

namespace password {

bool init();                                   // once per process; false if unusable
QString hash(const QString &plain);            // "" on failure
bool verify(const QString &stored, const QString &typed);
bool looksHashed(const QString &stored);       // an Argon2 hash string, not a clear text
QString generate(int length = 16);             // random password for new databases

} // namespace password
