#pragma once

#include <QWidget>

#include "members/member.h"
#include "store/database.h"

// The member's 6-digit PIN before the stored value pays (`支付密码输入`), wherever the till
// takes it from the balance.
namespace members {

enum class PinAnswer { Matched, Cancelled, Refused };

// For a member with a PIN: a card whose stored value is locked is refused without asking;
// otherwise the PIN is asked and checked beside the window (members/member_pin.h), wrong ones
// counted. *problem gets the reason of a refusal, without "错误：".
PinAnswer AskMemberPin(QWidget *parent, store::Database &db, const Member &member,
                       QString *problem);

}  // namespace members
