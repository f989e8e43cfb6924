/*
 * Shows the shop's member price rates and points per yuan in the boxes of the options page and
 * stores them when the save button is clicked. Construction first takes over values from an old
 * config.ini and only then fills the boxes, so the first display already includes them. Saving
 * checks the right, reads every box and makes one WriteMemberOptions call once all entries have
 * passed, so a refusal or a bad entry leaves the stored settings as they were.
 */
#include "members/member_options_panel.h"

#include "members/member.h"
#include "members/member_options.h"
#include "operators/rights_panel.h"
#include "store/value_text.h"

namespace members {

namespace {
// The rate boxes in the order of MemberClasses().
QList<QLineEdit *> RateBoxes(ui::OptionsPage &p) {
  return {p.regularRateBox, p.silverRateBox, p.goldRateBox};
}
}  // namespace

MemberOptionsPanel::MemberOptionsPanel(ui::MainForm &form, store::Shop &shop,
                                       const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.options.saveMemberOptionsButton, &QPushButton::clicked, this,
          &MemberOptionsPanel::SaveMemberOptions);
  m_form.options.memberOptionsPanel->setToolTip(
      QStringLiteral("会员价和每元积分是店铺设置：保存在数据库中，各收银台相同，只有店主可以修改。"
                     "会员价为售价的百分比，100为不打折。"));
  // The values an older version kept in this till's config.ini become the shop's, once.
  TakeOverMemberOptionsFromConfig(m_shop);
  ShowMemberOptions();
}

void MemberOptionsPanel::ShowMemberOptions() {
  ui::OptionsPage &p = m_form.options;
  const QStringList classes = MemberClasses();
  const QList<QLineEdit *> boxes = RateBoxes(p);
  // Boxes and classes are paired by index alone: RateBoxes() must keep the order of
  // MemberClasses() and may not have more boxes than there are classes.
  for (int i = 0; i < boxes.size(); ++i) {
    boxes[i]->setText(store::IntegerText(ClassRatePercent(m_shop, classes[i])));
  }
  p.pointsPerYuanBox->setText(store::IntegerText(PointsPerYuan(m_shop)));
}

void MemberOptionsPanel::SaveMemberOptions() {
  ui::OptionsPage &p = m_form.options;
  // Shop settings: the owner's, the same at every till.
  if (operators::RefusedWithout(m_session, operators::Right::ChangeShopSettings, m_form.statusBar)) {
    return;
  }
  const QStringList classes = MemberClasses();
  const QList<QLineEdit *> boxes = RateBoxes(p);
  QList<ClassRate> rates;
  for (int i = 0; i < boxes.size(); ++i) {
    const int rate = ReadRatePercent(boxes[i]->text());
    // A negative rate marks text that is not a whole number from 1 to 100: 98 passes, 101 stops
    // here with the focus on its box, before anything is written.
    if (rate < 0) {
      m_form.statusBar->setText(
          QStringLiteral("错误：%1的会员价应为1到100之间的整数（百分比）。").arg(classes[i]));
      boxes[i]->setFocus();
      return;
    }
    rates.append({classes[i], rate});
  }
  const int points = ReadPointsPerYuan(p.pointsPerYuanBox->text());
  if (points < 0) {
    m_form.statusBar->setText(QStringLiteral("错误：每消费1元积分应为0到100之间的整数。"));
    p.pointsPerYuanBox->setFocus();
    return;
  }
  const QString failure = WriteMemberOptions(m_shop.db, rates, points);
  m_form.statusBar->setText(
      failure.isEmpty() ? QStringLiteral("提示：会员设置已保存。")
                        : QStringLiteral("错误：会员设置未能保存（%1）。").arg(failure));
}

}  // namespace members
