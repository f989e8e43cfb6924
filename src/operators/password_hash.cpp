/*
 * Makes and checks password hashes with libsodium. Both directions encode the password as UTF-8
 * through PasswordBytes, so the same text gives the same bytes. Failures come back as an empty
 * hash or as no match, never as an exception of its own.
 */
#include "operators/password_hash.h"

#include <sodium.h>

#include <QByteArray>
#include <atomic>

namespace operators {

namespace {

// Atomic, so it can be switched on one thread while another is hashing.
std::atomic<bool> cheapHashing{false};

// The password's bytes, wiped when they are no longer needed.
class PasswordBytes {
 public:
  explicit PasswordBytes(const QString &password) : m_bytes(password.toUtf8()) {}
  // sodium_memzero is used because a plain memset before destruction may be optimised away.
  ~PasswordBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
  const char *Data() const { return m_bytes.constData(); }
  unsigned long long Size() const { return (unsigned long long)m_bytes.size(); }

 private:
  QByteArray m_bytes;
};

}  // namespace

// sodium_init returns 0 the first time, 1 when already started and -1 on failure, so repeated
// calls are fine.
bool InitialisePasswordHashing() { return sodium_init() >= 0; }

QString HashPassword(const QString &password) {
  if (sodium_init() < 0) return {};
  const PasswordBytes bytes(password);
  // Read once, so both limits below come from the same setting.
  const bool cheap = cheapHashing.load();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.Data(), bytes.Size(),
                        cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) !=
      0) {
    return {};
  }
  return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString &storedHash, const QString &password) {
  if (sodium_init() < 0) return false;
  // libsodium reads a NUL-terminated ASCII string of at most crypto_pwhash_STRBYTES - 1 bytes.
  if (storedHash.isEmpty() || storedHash.size() >= qsizetype(crypto_pwhash_STRBYTES)) return false;
  for (const QChar c : storedHash) {
    // A NUL would cut the string short for libsodium, and toLatin1 below cannot carry every
    // character, so either one means no match.
    if (c.unicode() == 0 || c.unicode() > 127) return false;
  }
  const QByteArray hash = storedHash.toLatin1();
  const PasswordBytes bytes(password);
  return crypto_pwhash_str_verify(hash.constData(), bytes.Data(), bytes.Size()) == 0;
}

void UseCheapHashingForTesting(bool cheap) { cheapHashing.store(cheap); }

}  // namespace operators
