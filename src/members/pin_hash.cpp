/*
 * Hashes a PIN for storage and checks a typed PIN against a stored hash, making sure first that
 * libsodium is initialised.
 */
#include "members/pin_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace members {

namespace {
void InitSodium() {
  // The static runs sodium_init once, even with several threads; a result of 1 means already
  // initialised, so only negative values fail.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium 无法初始化");
}
}  // namespace

QString HashPin(const QString &pin) {
  InitSodium();
  const QByteArray bytes = pin.toUtf8();
  char hash[crypto_pwhash_STRBYTES];
  // A fresh salt goes into each hash, so equal PINs give different texts and can only be compared
  // through PinMatches.
  if (crypto_pwhash_str(hash, bytes.constData(), quint64(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("支付密码无法加密保存（内存不足）");
  }
  return QString::fromLatin1(hash);
}

bool PinMatches(const QString &hash, const QString &pin) {
  InitSodium();
  const QByteArray stored = hash.toLatin1();
  const QByteArray bytes = pin.toUtf8();
  return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                  quint64(bytes.size())) == 0;
}

}  // namespace members
