/*
 * Asks the member for the payment PIN and tells whether it matched, was cancelled or was refused,
 * looking at the card's lock before the dialog opens.
 */
#include "members/pin_prompt_dialog.h"

#include <QInputDialog>

#include "members/member_pin.h"
#include "store/clock.h"

namespace members {

PinAnswer AskMemberPin(QWidget *parent, store::Database &db, const Member &member,
                       QString *problem) {
  problem->clear();
  *problem = PinLockProblem(db, member.card, store::Now());
  if (!problem->isEmpty()) return PinAnswer::Refused;
  QInputDialog ask(parent);
  ask.setObjectName(QStringLiteral("支付密码输入"));
  ask.setWindowTitle(QStringLiteral("支付密码"));
  ask.setLabelText(QStringLiteral("请会员输入6位支付密码："));
  ask.setTextEchoMode(QLineEdit::Password);
  // Cancelling leaves the problem text empty and never reaches CheckMemberPin.
  if (ask.exec() != QDialog::Accepted) return PinAnswer::Cancelled;
  // The clock is read again because the dialog may have stood open for a while.
  const PinCheck check =
      CheckMemberPin(db, member, ask.textValue(), store::Now(), operators::RunBesideTheWindow);
  if (check.outcome == PinOutcome::Matched) return PinAnswer::Matched;
  *problem = check.message;
  return PinAnswer::Refused;
}

}  // namespace members
