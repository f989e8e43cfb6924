#pragma once

#include <QWidget>

#include "members/member.h"

// The member's 6-digit PIN before the stored value pays (`支付密码输入`), wherever the till
// takes it from the balance.
namespace members {

enum class PinAnswer { Matched, Cancelled, Wrong };

// Matched at once for a member without a PIN.
PinAnswer AskMemberPin(QWidget *parent, const Member &member);

inline const QString PinWrong = QStringLiteral("支付密码不正确，本单未结算。");

}  // namespace members
