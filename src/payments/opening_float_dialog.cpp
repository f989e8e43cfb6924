/*
 * Asks for the day's opening float at one till and stores it. Wanted tells a caller whether there
 * is reason to open the window; Confirm stores the amount and closes the window as accepted only
 * on success, while skipping closes it as rejected and stores nothing.
 */
#include "payments/opening_float_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "payments/cash_drawer.h"
#include "store/clock.h"
#include "ui/controls.h"

namespace payments {

OpeningFloatDialog::OpeningFloatDialog(store::Shop &shop, const operators::Session &session,
                                       const QString &till, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_till(till) {
  setObjectName(QStringLiteral("备用金窗口"));
  setWindowTitle(QStringLiteral("备用金"));
  resize(380, 170);
  ui::MakeLabel(this, QStringLiteral("备用金说明"),
                QStringLiteral("今天%1还没有记备用金。请清点钱箱里的备用金：").arg(till), 16, 12,
                348, 26);
  ui::MakeLabel(this, QStringLiteral("备用金金额标题"), QStringLiteral("金额（元）："), 16, 48,
                84, 26);
  m_amountBox = ui::Make<QLineEdit>(this, QStringLiteral("备用金金额框"), 100, 48, 120, 26);
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("备用金提示"), QString(), 16, 82, 348, 40);
  m_noteLabel->setWordWrap(true);
  auto *confirm = ui::MakeButton<QPushButton>(this, QStringLiteral("备用金确定按钮"),
                                              QStringLiteral("确定"), 164, 128, 96, 30);
  auto *skip = ui::MakeButton<QPushButton>(this, QStringLiteral("备用金跳过按钮"),
                                           QStringLiteral("跳过"), 268, 128, 96, 30);
  // Lets Enter in the amount box confirm.
  confirm->setDefault(true);
  connect(confirm, &QPushButton::clicked, this, &OpeningFloatDialog::Confirm);
  connect(skip, &QPushButton::clicked, this, &QDialog::reject);
  m_amountBox->setFocus();
}

bool OpeningFloatDialog::Wanted(store::Shop &shop, const operators::Session &session,
                                const QString &till) {
  // Confirm demands the same right, so an operator who could not store a float is not asked for
  // one.
  if (!session.Allows(operators::Right::Sell)) return false;
  try {
    return !OpeningFloatRecorded(shop.db, store::Now().date(), till);
  } catch (const store::DbError &) {
    // A store that cannot be read counts as not wanted, so the failure opens no window.
    return false;
  }
}

bool OpeningFloatDialog::Confirm() {
  // Asked again because the account may have been changed while the window stood open.
  const QString refusal = m_session.Require(operators::Right::Sell);
  if (!refusal.isEmpty()) {
    m_noteLabel->setText(refusal);
    return false;
  }
  // The reason is empty, which Record accepts for a float.
  const QString failure = RecordOpeningFloat(
      m_shop.db, {store::Now(), m_till, m_session.OperatorName(), m_amountBox->text(), QString()});
  if (!failure.isEmpty()) {
    m_noteLabel->setText(QStringLiteral("错误：") + failure);
    // The window stays open with the typed text, so the amount can be corrected at once.
    m_amountBox->setFocus();
    return false;
  }
  accept();
  return true;
}

}  // namespace payments
