#include "shifts/shift_panel.h"

#include "receipts/receipt_options.h"
#include "shifts/shift_list_dialog.h"
#include "shifts/shift_records.h"
#include "shifts/shift_report_dialog.h"
#include "store/clock.h"
#include "store/till_name.h"

namespace shifts {

ShiftPanel::ShiftPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                       Print print, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session), m_print(std::move(print)) {}

void ShiftPanel::ShiftBegins(const QString &account) {
  m_signedInAt = store::Now();
  // A shift is the till's drawer in someone's hands: only one who may sell has one.
  if (!m_session.Allows(operators::Right::Sell)) return;
  const QString failure = BeginShift(m_shop.db, store::ReadTillName(m_shop), account, m_signedInAt);
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：本班的开始未能记下：") + failure);
  }
}

bool ShiftPanel::HandOver(QWidget *window, const std::function<void()> &handOver) {
  if (!m_session.SignedIn()) {
    handOver();
    return true;
  }
  const QString refusal = m_session.Require(operators::Right::Sell);
  if (!refusal.isEmpty()) {
    m_form.statusBar->setText(refusal);
    return false;
  }
  const QString till = store::ReadTillName(m_shop);
  const QString who = m_session.OperatorName();
  ShiftReport report;
  try {
    const std::optional<QDateTime> start = ShiftStart(m_shop.db, till, who);
    const QDateTime end = store::Now();
    report = MakeShiftReport(m_shop.db, till, who,
                             start ? *start : (m_signedInAt.isValid() ? m_signedInAt : end), end);
  } catch (const store::DbError &e) {
    m_form.statusBar->setText(QStringLiteral("错误：本班营业情况无法读取，未交班：") + e.message());
    return false;
  }
  // Printed at once where receipts are printed; any till may still tick it.
  ShiftReportDialog dialog(m_shop, m_session, report,
                           receipts::ReadReceiptSettings(m_shop).printReceipts, window);
  if (dialog.exec() != QDialog::Accepted) {
    m_form.statusBar->setText(HandOverCancelled);
    return false;
  }
  handOver();
  // The shift is stored before anything is printed: a printer failure loses no record.
  if (dialog.PrintWanted() && m_print) {
    m_print(ShiftReportTitle, ShiftReportRows(dialog.Report()));
  }
  return true;
}

void ShiftPanel::ShowShiftRecords(QWidget *parent) {
  ShiftListDialog list(m_shop, m_session, m_print, parent);
  list.exec();
}

}  // namespace shifts
