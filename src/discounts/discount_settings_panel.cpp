/*
 * Shows the shop's round-off settings and the cashiers' discount limits in one group and stores
 * them together. ShowStored loads the limits into m_limits as texts; the cashier box picks which
 * entry the limit box shows, and typing goes straight back into that entry. Save therefore reads
 * the limits from m_limits, not from the box, and covers cashiers who are not selected. It checks
 * every value before it writes the first one.
 */
#include "discounts/discount_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "discounts/discount_limits.h"
#include "discounts/discount_terms.h"
#include "discounts/round_off.h"
#include "operators/accounts.h"
#include "operators/rights_panel.h"
#include "store/exact_money.h"
#include "ui/controls.h"

namespace discounts {

DiscountSettingsPanel::DiscountSettingsPanel(QWidget *page, store::Shop &shop,
                                             const operators::Session &session, QLabel *statusBar,
                                             QObject *parent)
    : QObject(parent), m_shop(shop), m_session(session), m_statusBar(statusBar) {
  m_group = ui::MakeGroup(page, QStringLiteral("折扣抹零设置框"), QStringLiteral("折扣与抹零"), 776,
                          246, 400, 214);
  ui::MakeLabel(m_group, QStringLiteral("折扣抹零说明"),
                QStringLiteral("本店设置，各收银台相同。"), 12, 22, 376, 22);
  ui::MakeLabel(m_group, QStringLiteral("抹零方式标题"), QStringLiteral("抹零："), 12, 50, 88, 26);
  m_modeBox = ui::Make<QComboBox>(m_group, QStringLiteral("抹零方式"), 100, 50, 120, 26);
  // The texts stand in the order of the RoundOffMode values, which lets ShowStored use the mode's
  // number as the index.
  m_modeBox->addItems(RoundOffModeTexts());
  m_atCheckoutBox = ui::MakeButton<QCheckBox>(m_group, QStringLiteral("结账自动抹零"),
                                              QStringLiteral("结账时自动抹零"), 232, 50, 156, 26);
  ui::MakeLabel(m_group, QStringLiteral("抹零上限标题"), QStringLiteral("抹零上限："), 12, 84, 88, 26);
  m_maximumBox = ui::Make<QLineEdit>(m_group, QStringLiteral("抹零上限"), 100, 84, 120, 26);
  ui::MakeLabel(m_group, QStringLiteral("抹零上限说明"), QStringLiteral("元，超出须店主授权"), 228,
                84, 160, 26);
  ui::MakeLabel(m_group, QStringLiteral("折扣收银员标题"), QStringLiteral("收银员："), 12, 118, 88, 26);
  m_cashierBox = ui::Make<QComboBox>(m_group, QStringLiteral("折扣收银员"), 100, 118, 120, 26);
  ui::MakeLabel(m_group, QStringLiteral("折扣上限标题"), QStringLiteral("折扣上限："), 12, 152, 88, 26);
  m_limitBox = ui::Make<QLineEdit>(m_group, QStringLiteral("折扣上限"), 100, 152, 120, 26);
  ui::MakeLabel(m_group, QStringLiteral("折扣上限说明"), QStringLiteral("%，超出须店主授权"), 228,
                152, 160, 26);
  m_saveButton = ui::MakeButton<QPushButton>(m_group, QStringLiteral("折扣抹零保存"),
                                             QStringLiteral("保存"), 268, 180, 120, 28);
  connect(m_saveButton, &QPushButton::clicked, this, &DiscountSettingsPanel::Save);
  connect(m_cashierBox, &QComboBox::currentTextChanged, this,
          &DiscountSettingsPanel::ShowLimitOfCashier);
  // textEdited comes only from the user's typing, not from setText, so ShowLimitOfCashier can fill
  // the box without writing to m_limits. The check keeps an entry with an empty name out of the
  // map.
  connect(m_limitBox, &QLineEdit::textEdited, this, [this](const QString &typed) {
    if (!m_cashierBox->currentText().isEmpty()) m_limits[m_cashierBox->currentText()] = typed;
  });
  ShowStored();
}

void DiscountSettingsPanel::Say(const QString &text) { m_statusBar->setText(text); }

// Limits typed but not saved are dropped here, since m_limits is filled again from the database. A
// DbError is shown in the status bar and the boxes keep what was set before it.
void DiscountSettingsPanel::ShowStored() {
  try {
    const RoundOffSettings settings = ReadRoundOffSettings(m_shop.db);
    m_modeBox->setCurrentIndex(int(settings.mode));
    m_atCheckoutBox->setChecked(settings.atCheckout);
    m_maximumBox->setText(store::CentsTextOfThousandths(settings.maximum));
    m_limits.clear();
    // Clearing the box and adding the first name would each emit currentTextChanged, the latter
    // before that name has its limit in m_limits. The limit is shown once at the end instead.
    const QSignalBlocker quiet(m_cashierBox);
    m_cashierBox->clear();
    for (const operators::Account &account : operators::ListAccounts(m_shop.db)) {
      if (account.role != operators::Role::Cashier) continue;
      m_cashierBox->addItem(account.name);
      // The label beside the box already carries the percent sign, so it is cut off: 1250 gives
      // "12.5%" and the box shows "12.5".
      m_limits.insert(account.name, PercentText(ReadDiscountLimit(m_shop.db, account.name)).chopped(1));
    }
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
  }
  m_cashierBox->setEnabled(m_cashierBox->count() > 0);
  m_limitBox->setEnabled(m_cashierBox->count() > 0);
  ShowLimitOfCashier();
}

// A name without an entry, or no cashier at all, gives an empty text and so empties the box.
void DiscountSettingsPanel::ShowLimitOfCashier() {
  m_limitBox->setText(m_limits.value(m_cashierBox->currentText()));
}

void DiscountSettingsPanel::Save() {
  if (operators::RefusedWithout(m_session, operators::Right::ChangeShopSettings, m_statusBar)) {
    return;
  }
  RoundOffSettings settings;
  settings.mode = ReadMode(m_modeBox->currentText());
  settings.atCheckout = m_atCheckoutBox->isChecked();
  QString problem;
  const std::optional<qint64> maximum = ReadTypedMoney(m_maximumBox->text(), &problem);
  if (!maximum) {
    // The reason begins with the three characters "错误：", which are dropped because the message
    // here starts with them already.
    Say(QStringLiteral("错误：抹零上限：") + problem.mid(3));
    return;
  }
  settings.maximum = *maximum;
  QHash<QString, int> limits;
  for (auto it = m_limits.cbegin(); it != m_limits.cend(); ++it) {
    const std::optional<qint64> percent = ReadTypedMoney(it.value(), nullptr);
    // The money reader serves for percentages too and returns thousandths: "12.5" gives 12500, and
    // "100" gives 100000, the highest value accepted. An empty limit is refused as well.
    if (!percent || *percent > 100000) {
      // Selecting the cashier brings the refused text into the limit box. QHash has no fixed
      // order, so with several bad limits any one of them may be reported first.
      m_cashierBox->setCurrentText(it.key());
      Say(LimitOutOfRangeMessage);
      return;
    }
    // From thousandths to hundredths of a percent: 12500 becomes 1250. Nothing is lost, as at most
    // two decimals were accepted.
    limits.insert(it.key(), int(*percent / 10));
  }
  // WriteRoundOffSettings finds this transaction open and joins it, so the round-off and the
  // limits are stored together.
  const QString failure = store::RunInTransaction(m_shop.db, [&] {
    WriteRoundOffSettings(m_shop.db, settings);
    for (auto it = limits.cbegin(); it != limits.cend(); ++it) {
      WriteDiscountLimit(m_shop.db, it.key(), it.value());
    }
  });
  if (!failure.isEmpty()) {
    Say(QStringLiteral("错误：折扣与抹零设置没有保存：") + failure);
    return;
  }
  Say(QStringLiteral("提示：折扣与抹零设置已保存。"));
}

}  // namespace discounts
