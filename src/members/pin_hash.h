#pragma once

#include <QString>

// The member's payment PIN is kept only as a libsodium Argon2id hash (with its own salt and
// cost), so a copied database does not give the PINs away.
namespace members {

// The hash to store; throws std::runtime_error when libsodium cannot work (no memory).
QString HashPin(const QString &pin);
// Whether pin is the one stored as hash.
bool PinMatches(const QString &hash, const QString &pin);

}  // namespace members
