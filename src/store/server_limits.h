#pragma once

#include <QString>
#include <QStringList>

// How long a till waits on the shared server before it gives up and says so. A till that
// loses its cable or stops mid-save must not hold the others for long, and a till whose own
// link is dead must find out in seconds, not when the operating system gives up.
// Kept per machine in config.ini, section 运行环境.
namespace store {

struct ServerLimits {
  // A link that answers nothing is taken for dead after about this long (TCP keepalives on
  // both ends, and the till's own wait for an answer beyond the statement's limit).
  int deadLinkSeconds = 30;
  // A till waits this long for another till's locks, then gives up with a message.
  int lockWaitSeconds = 20;
  // The server ends the session of a till that stops in the middle of a save for this long,
  // which lets go of everything it held.
  int idleInTransactionSeconds = 30;
  // One statement of the counter's own reads and writes (long jobs lift it).
  int statementSeconds = 30;
};

inline const QString DeadLinkKey = QStringLiteral("断线检测秒数");
inline const QString LockWaitKey = QStringLiteral("等锁秒数");
inline const QString IdleInTransactionKey = QStringLiteral("保存停顿秒数");
inline const QString StatementKey = QStringLiteral("语句限时秒数");

// The limits of config.ini at configPath (section 运行环境). A value that is empty, not a
// whole number, zero or negative gives the default and adds a "提示：" line to notices; a key
// not written at all gives the default silently.
ServerLimits ReadServerLimits(const QString &configPath, QStringList *notices);

}  // namespace store
