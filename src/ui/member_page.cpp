/*
 * Lays out the member page at fixed pixel positions: an entry form for one member at the left, a
 * searchable list at the right. BuildMemberPage makes each panel first and then its contents,
 * because the panel is the parent of what stands in it. Plain text rows go through Field, and the
 * controls are handed back through MemberPage. No signals are connected and no members are loaded
 * here.
 */
#include "ui/member_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

// Caption and input share one row: the caption spans 16 to 106, the input 110 to 320. The suffix
// on the caption's object name keeps it distinct from the input's, and only the input is returned.
QLineEdit *Field(QWidget *box, const QString &name, const QString &caption, int top) {
  MakeLabel(box, name + QStringLiteral("标题"), caption, 16, top, 90, 24);
  return Make<QLineEdit>(box, name, 110, top, 210, 24);
}

}  // namespace

void BuildMemberPage(QWidget *page, MemberPage &p) {
  p.page = page;
  p.memberForm = MakeBox(page, QStringLiteral("图片框9"), 8, 32, 340, 380);
  p.formTitleLabel = MakeLabel(p.memberForm, QStringLiteral("会员表单标题"),
                               QStringLiteral("新增会员"), 16, 8, 300, 28);
  // The font is a copy, so the larger size and bold reach the label only through setFont.
  QFont title = p.formTitleLabel->font();
  title.setPixelSize(18);
  title.setBold(true);
  p.formTitleLabel->setFont(title);
  p.cardNumberBox = Field(p.memberForm, QStringLiteral("会员账号"), QStringLiteral("会员账号："), 48);
  p.cardNumberBox->setPlaceholderText(QStringLiteral("卡号，字母或数字"));
  p.nameBox = Field(p.memberForm, QStringLiteral("会员姓名"), QStringLiteral("姓　　名："), 84);
  p.telephoneBox = Field(p.memberForm, QStringLiteral("会员电话"), QStringLiteral("联系电话："), 120);
  p.telephoneBox->setPlaceholderText(QStringLiteral("11位手机号，可不填"));
  p.addressBox = Field(p.memberForm, QStringLiteral("会员住址"), QStringLiteral("住　　址："), 156);
  MakeLabel(p.memberForm, QStringLiteral("会员性别标题"), QStringLiteral("性　　别："), 16, 192, 90,
            24);
  p.sexBox = Make<QComboBox>(p.memberForm, QStringLiteral("会员性别"), 110, 192, 210, 24);
  // The blank first entry is the initial choice and lets the sex stay unstated.
  p.sexBox->addItems({QString(), QStringLiteral("男"), QStringLiteral("女")});
  MakeLabel(p.memberForm, QStringLiteral("会员类别标题"), QStringLiteral("会员类别："), 16, 228, 90,
            24);
  p.memberClassBox = Make<QComboBox>(p.memberForm, QStringLiteral("会员类别"), 110, 228, 210, 24);
  p.memberClassBox->setEditable(true);
  p.pinBox = Field(p.memberForm, QStringLiteral("会员密码"), QStringLiteral("支付密码："), 264);
  p.pinBox->setEchoMode(QLineEdit::Password);
  // This caps the length at six characters; it does not check that they are digits.
  p.pinBox->setMaxLength(6);
  p.pinBox->setPlaceholderText(QStringLiteral("6位数字，储值支付时验证"));
  // Starts empty in the gap between the PIN box, which ends at 288, and the buttons at 320.
  p.pinHintLabel = MakeLabel(p.memberForm, QStringLiteral("会员密码说明"), QString(), 110, 290, 210,
                             20);
  p.pinHintLabel->setForegroundRole(QPalette::PlaceholderText);
  p.confirmButton = MakeButton<QPushButton>(p.memberForm, QStringLiteral("会员确定"),
                                            QStringLiteral("确  定"), 110, 320, 94, 30);
  p.cancelButton = MakeButton<QPushButton>(p.memberForm, QStringLiteral("会员取消"),
                                           QStringLiteral("取  消"), 226, 320, 94, 30);

  p.memberListPanel = MakeBox(page, QStringLiteral("图片框12"), 360, 32, 600, 480);
  MakeLabel(p.memberListPanel, QStringLiteral("会员查找标题"), QStringLiteral("查找会员："), 0, 0,
            80, 24);
  p.searchBox = Make<QLineEdit>(p.memberListPanel, QStringLiteral("会员查找框"), 80, 0, 260, 24);
  p.searchBox->setPlaceholderText(QStringLiteral("卡号、姓名或电话的一部分"));
  p.searchBox->setClearButtonEnabled(true);
  p.memberList = Make<ListView>(p.memberListPanel, QStringLiteral("会员列表"), 0, 32, 600, 448);
}

}  // namespace ui
