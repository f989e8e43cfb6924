#include "members/pin_prompt_dialog.h"

#include <QInputDialog>

#include "operators/password_hash.h"

namespace members {

PinAnswer AskMemberPin(QWidget *parent, const Member &member) {
  if (!member.HasPin()) return PinAnswer::Matched;
  QInputDialog ask(parent);
  ask.setObjectName(QStringLiteral("支付密码输入"));
  ask.setWindowTitle(QStringLiteral("支付密码"));
  ask.setLabelText(QStringLiteral("请会员输入6位支付密码："));
  ask.setTextEchoMode(QLineEdit::Password);
  if (ask.exec() != QDialog::Accepted) return PinAnswer::Cancelled;
  return operators::PasswordMatches(member.pinHash, ask.textValue()) ? PinAnswer::Matched : PinAnswer::Wrong;
}

}  // namespace members
