/*
 * Decides whether a receipt printer should be asked for its status, combining a chosen setting
 * with a remembered detection result. The result is one configuration text holding the answer
 * word, a blank and the printer address, so it counts only for that address. RememberAnswering
 * writes it, FoundAnswering reads it back, and WhetherToAsk lets an explicit choice override it.
 */
#include "receipts/printer_replies.h"

namespace receipts {

namespace {
// "应答 192.168.1.50:9100": what was found, and for which printer.
const QString FoundKey = QStringLiteral("小票打印机检测结果");
// Both words are stored as well as shown, so changing one makes saved results unreadable. Neither
// may contain a blank, because FoundAnswering splits at the first one.
const QString AnswersText = QStringLiteral("应答");
const QString SilentText = QStringLiteral("不应答");
}  // namespace

QList<StatusReplies> StatusRepliesChoices() {
  return {StatusReplies::Auto, StatusReplies::Answers, StatusReplies::Silent};
}

QString StatusRepliesText(StatusReplies replies) {
  switch (replies) {
    case StatusReplies::Answers:
      return AnswersText;
    case StatusReplies::Silent:
      return SilentText;
    case StatusReplies::Auto:
      break;
  }
  return QStringLiteral("自动");
}

// Unknown or empty text falls back to Auto.
StatusReplies StatusRepliesOfText(const QString &text) {
  for (StatusReplies replies : StatusRepliesChoices()) {
    if (StatusRepliesText(replies) == text.trimmed()) return replies;
  }
  return StatusReplies::Auto;
}

std::optional<bool> FoundAnswering(const store::Shop &shop, const QString &address) {
  const QString found = shop.ReadConfig(store::OptionSection, FoundKey).trimmed();
  const qsizetype space = found.indexOf(QLatin1Char(' '));
  // A forgotten result is empty and has no blank, so it ends here, as does one for another
  // address.
  if (space < 0 || found.mid(space + 1).trimmed() != address.trimmed()) return std::nullopt;
  const QString answer = found.left(space);
  if (answer == AnswersText) return true;
  if (answer == SilentText) return false;
  return std::nullopt;
}

bool RememberAnswering(const store::Shop &shop, const QString &address, bool answers) {
  return shop.WriteConfig(store::OptionSection, FoundKey,
                          (answers ? AnswersText : SilentText) + QLatin1Char(' ') +
                              address.trimmed());
}

bool ForgetAnswering(const store::Shop &shop) {
  return shop.WriteConfig(store::OptionSection, FoundKey, QString());
}

std::optional<bool> WhetherToAsk(StatusReplies replies, std::optional<bool> found) {
  switch (replies) {
    case StatusReplies::Answers:
      return true;
    case StatusReplies::Silent:
      return false;
    case StatusReplies::Auto:
      break;
  }
  // Under Auto an empty result passes through, telling the caller that nothing is known yet.
  return found;
}

}  // namespace receipts
