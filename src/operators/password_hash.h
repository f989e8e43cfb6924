#pragma once

#include <QString>

// Passwords are kept only as libsodium Argon2id hash strings ("$argon2id$v=19$m=…"); the
// password itself is never stored, logged or shown.
namespace operators {

// Starts libsodium; once at program start. False when it cannot start: then no password
// can be hashed or checked, and every login fails.
bool InitialisePasswordHashing();

// The hash of password with the interactive limits (a quarter of a second and 64 MiB);
// empty when it could not be made (out of memory).
QString HashPassword(const QString &password);
// Whether password is the one hashed into storedHash. A hash libsodium cannot read (an
// edited or empty 密码) never matches.
bool PasswordMatches(const QString &storedHash, const QString &password);

// Rule and window tests hash with the smallest limits so they stay fast; the limits sit in
// the hash string, so checking follows whichever made it. The program never calls this.
void UseCheapHashingForTesting(bool cheap);

}  // namespace operators
