#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "store/shop.h"

// Whether this till's network receipt printer answers status requests. Many network printers
// never do; one that does is asked before and after each receipt, one that does not is judged
// by the connection and by every byte of the receipt being taken. The choice is this till's
// (config.ini section "选项"), and so is what 自动 found out on the first print.
namespace receipts {

enum class StatusReplies {
  Auto,     // 自动: asked on the first print, and the answer (or silence) remembered
  Answers,  // 应答: always asked; no answer is a failure
  Silent,   // 不应答: never asked
};

// In the order the settings window offers them.
QList<StatusReplies> StatusRepliesChoices();
QString StatusRepliesText(StatusReplies replies);
// A text of no choice (empty, another version's) reads as 自动.
StatusReplies StatusRepliesOfText(const QString &text);

// What 自动 found out about the printer at address, when it was that printer.
std::optional<bool> FoundAnswering(const store::Shop &shop, const QString &address);
// False when config.ini cannot be written.
bool RememberAnswering(const store::Shop &shop, const QString &address, bool answers);
// A change of the printer's settings: the next print finds out again.
bool ForgetAnswering(const store::Shop &shop);

// Whether to ask the printer at address, as the setting and what was found say: nothing when
// it is still to be found out.
std::optional<bool> WhetherToAsk(StatusReplies replies, std::optional<bool> found);

}  // namespace receipts
