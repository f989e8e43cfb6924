#include "members/member_options_panel.h"

#include "members/member.h"
#include "members/member_options.h"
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
  ShowMemberOptions();
}

void MemberOptionsPanel::ShowMemberOptions() {
  ui::OptionsPage &p = m_form.options;
  const QStringList classes = MemberClasses();
  const QList<QLineEdit *> boxes = RateBoxes(p);
  for (int i = 0; i < boxes.size(); ++i) {
    boxes[i]->setText(store::IntegerText(ClassRatePercent(m_shop, classes[i])));
  }
  p.pointsPerYuanBox->setText(store::IntegerText(PointsPerYuan(m_shop)));
}

void MemberOptionsPanel::SaveMemberOptions() {
  ui::OptionsPage &p = m_form.options;
  // Member rates are prices: the same right as the price-adjustment page.
  if (const QString refused = m_session.Require(operators::Right::AdjustPrices);
      !refused.isEmpty()) {
    m_form.statusBar->setText(refused);
    return;
  }
  const QStringList classes = MemberClasses();
  const QList<QLineEdit *> boxes = RateBoxes(p);
  QList<int> rates;
  for (int i = 0; i < boxes.size(); ++i) {
    const int rate = ReadRatePercent(boxes[i]->text());
    if (rate < 0) {
      m_form.statusBar->setText(
          QStringLiteral("错误：%1的会员价应为1到100之间的整数（百分比）。").arg(classes[i]));
      boxes[i]->setFocus();
      return;
    }
    rates.append(rate);
  }
  const int points = ReadPointsPerYuan(p.pointsPerYuanBox->text());
  if (points < 0) {
    m_form.statusBar->setText(QStringLiteral("错误：每消费1元积分应为0到100之间的整数。"));
    p.pointsPerYuanBox->setFocus();
    return;
  }
  bool written = WritePointsPerYuan(m_shop, points);
  for (int i = 0; i < rates.size(); ++i) {
    written = WriteClassRatePercent(m_shop, classes[i], rates[i]) && written;
  }
  m_form.statusBar->setText(written ? QStringLiteral("提示：会员设置已保存。")
                                    : QStringLiteral("错误：会员设置无法写入config.ini。"));
}

}  // namespace members
