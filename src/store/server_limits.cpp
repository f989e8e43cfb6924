#include "store/server_limits.h"

#include "store/ini_file.h"
#include "store/shop.h"

namespace store {

namespace {

// Nobody waits a day at a till; a larger number is a typing slip.
constexpr int LongestLimitSeconds = 3600;

void ReadOne(const QString &configPath, const QString &key, int *seconds, QStringList *notices) {
  // A key that is absent reads as this marker, told apart from one written empty.
  static const QString absent = QStringLiteral("\x01");
  const QString text = ReadIni(configPath, RunSection, key, absent);
  if (text == absent) return;
  bool number = false;
  const int value = text.trimmed().toInt(&number);
  if (number && value > 0 && value <= LongestLimitSeconds) {
    *seconds = value;
    return;
  }
  if (notices) {
    notices->append(QStringLiteral("提示：config.ini 中 [%1] 的“%2”应为 1 到 %3 之间的秒数（现为“%4”），"
                                   "已按默认的 %5 秒执行。")
                        .arg(RunSection, key)
                        .arg(LongestLimitSeconds)
                        .arg(text.trimmed())
                        .arg(*seconds));
  }
}

}  // namespace

ServerLimits ReadServerLimits(const QString &configPath, QStringList *notices) {
  ServerLimits limits;
  ReadOne(configPath, DeadLinkKey, &limits.deadLinkSeconds, notices);
  ReadOne(configPath, LockWaitKey, &limits.lockWaitSeconds, notices);
  ReadOne(configPath, IdleInTransactionKey, &limits.idleInTransactionSeconds, notices);
  ReadOne(configPath, StatementKey, &limits.statementSeconds, notices);
  return limits;
}

}  // namespace store
