/*
 * Builds the operator accounts group at fixed pixel positions and stores each widget a caller
 * needs in AccountsGroup. The group box comes first because it is the parent of all the others.
 * The list stands left, the entry fields in the middle and the buttons right; no signals are
 * connected here.
 */
#include "ui/accounts_group.h"

#include "ui/controls.h"

namespace ui {

namespace {

// The caption ends where the box starts (396 + 66 = 462). The caption's object name is the box's
// name with 标题 added, so the two stay distinct.
QLineEdit *FieldRow(QWidget *group, const QString &name, const QString &caption, int top) {
  MakeLabel(group, name + QStringLiteral("标题"), caption, 396, top, 66, 26);
  return Make<QLineEdit>(group, name, 462, top, 150, 26);
}

}  // namespace

void BuildAccountsGroup(QWidget *page, AccountsGroup &g) {
  g.group =
      MakeGroup(page, QStringLiteral("操作员分组框"), QStringLiteral("操作员"), 8, 348, 760, 190);
  g.accountList = Make<ListView>(g.group, QStringLiteral("操作员列表"), 12, 24, 372, 154);
  // The widths add up to 368, just inside the list's 372 pixels; widening a column means taking
  // the pixels from another.
  g.accountList->SetColumns({{QStringLiteral("帐号"), 56},
                             {QStringLiteral("真实姓名"), 58},
                             {QStringLiteral("身份"), 44},
                             {QStringLiteral("状态"), 44},
                             {QStringLiteral("次数"), 36},
                             {QStringLiteral("最后登陆时间"), 130}});
  g.accountNameBox =
      FieldRow(g.group, QStringLiteral("操作员帐号框"), QStringLiteral("帐    号："), 24);
  g.realNameBox =
      FieldRow(g.group, QStringLiteral("操作员姓名框"), QStringLiteral("真实姓名："), 56);
  g.passwordBox =
      FieldRow(g.group, QStringLiteral("操作员密码框"), QStringLiteral("密    码："), 88);
  // Only the display is masked; text() still returns what was typed.
  g.passwordBox->setEchoMode(QLineEdit::Password);
  g.confirmPasswordBox =
      FieldRow(g.group, QStringLiteral("操作员确认密码框"), QStringLiteral("确认密码："), 120);
  g.confirmPasswordBox->setEchoMode(QLineEdit::Password);
  g.hintLabel = MakeLabel(g.group, QStringLiteral("操作员说明"),
                          QStringLiteral("密码至少6位，只保存加密后的校验值。"), 396, 152, 220, 26);
  // Buttons are 28 high and 32 apart, so the last ends at 150 + 28 = 178, level with the list and
  // the hint.
  const auto button = [&g](const QString &name, const QString &caption, int top) {
    return MakeButton<QPushButton>(g.group, name, caption, 624, top, 124, 28);
  };
  g.addAccountButton = button(QStringLiteral("新增帐号按钮"), QStringLiteral("新增帐号"), 22);
  g.changePasswordButton = button(QStringLiteral("修改密码按钮"), QStringLiteral("修改密码"), 54);
  g.makeOwnerButton = button(QStringLiteral("设为店主按钮"), QStringLiteral("设为店主"), 86);
  g.makeCashierButton = button(QStringLiteral("设为收银员按钮"), QStringLiteral("设为收银员"), 118);
  g.switchOffButton = button(QStringLiteral("停用帐号按钮"), QStringLiteral("停用帐号"), 150);
}

}  // namespace ui
