/*
 * Shows the shift's figures, previews the difference while the count is typed and stores the shift
 * on confirmation. ShowDifference and Confirm both read the box through ReadCountedCash, so the
 * preview accepts exactly what can be stored. The window keeps its report without a count until
 * StoreShift succeeds; then the stored copy replaces it and the dialog is accepted, so Report()
 * has the number and count from that point.
 */
#include "shifts/shift_report_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shifts/shift_records.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace shifts {

// The shop and session are kept as references and must outlive the window. The report is moved
// into m_report, so the body has to read the member, not the emptied parameter.
ShiftReportDialog::ShiftReportDialog(store::Shop &shop, const operators::Session &session,
                                     ShiftReport report, bool printWanted, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_report(std::move(report)) {
  setObjectName(QStringLiteral("交班窗口"));
  setWindowTitle(QStringLiteral("交班"));
  resize(520, 664);
  ui::MakeLabel(this, QStringLiteral("交班说明"),
                QStringLiteral("%1在%2的本班营业情况，请清点钱箱后输入实点现金：")
                    .arg(m_report.operatorName, m_report.till),
                12, 10, 496, 24);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("交班列表"), 12, 38, 496, 440);
  m_list->SetColumns({{QStringLiteral("项目"), 200}, {QStringLiteral("数值"), 270}});
  // Rows close together: the whole shift fits without scrolling.
  m_list->SetRowHeight(20);
  // The rows are made before any count exists, so the list has no counted cash or difference;
  // those appear beside the box.
  m_list->Model()->SetRows(ShiftReportRows(m_report));
  ui::MakeLabel(this, QStringLiteral("交班公式"),
                QStringLiteral("应有现金 = 备用金 + 现金销售 + 现金充值 − 现金退款 − 取款"), 12,
                482, 496, 22);
  ui::MakeLabel(this, QStringLiteral("交班应有现金标题"), QStringLiteral("应有现金（元）："), 12,
                508, 120, 26);
  ui::MakeLabel(this, QStringLiteral("交班应有现金标签"),
                ShiftMoneyText(m_report.CashExpectedCents()), 132, 508, 140, 26);
  ui::MakeLabel(this, QStringLiteral("实点现金标题"), QStringLiteral("实点现金（元）："), 12, 538,
                120, 26);
  m_countedBox = ui::Make<QLineEdit>(this, QStringLiteral("实点现金框"), 132, 538, 140, 26);
  m_differenceLabel =
      ui::MakeLabel(this, QStringLiteral("交班差额标签"), QString(), 284, 538, 224, 26);
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("交班提示"), QString(), 12, 570, 496, 40);
  m_noteLabel->setWordWrap(true);
  m_printBox = ui::MakeButton<QCheckBox>(this, QStringLiteral("打印交班单选择框"),
                                         QStringLiteral("打印交班单"), 12, 620, 140, 30);
  m_printBox->setChecked(printWanted);
  auto *confirm = ui::MakeButton<QPushButton>(this, QStringLiteral("交班确定按钮"),
                                              QStringLiteral("确认交班"), 300, 618, 100, 32);
  auto *cancel = ui::MakeButton<QPushButton>(this, QStringLiteral("交班取消按钮"),
                                             QStringLiteral("取消"), 408, 618, 100, 32);
  // As the default button, it lets Enter in the count box confirm the shift.
  confirm->setDefault(true);
  connect(m_countedBox, &QLineEdit::textChanged, this, &ShiftReportDialog::ShowDifference);
  connect(confirm, &QPushButton::clicked, this, &ShiftReportDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  m_countedBox->setFocus();
}

bool ShiftReportDialog::PrintWanted() const { return m_printBox->isChecked(); }

void ShiftReportDialog::ShowDifference() {
  QString problem;
  const std::optional<qint64> counted = ReadCountedCash(m_countedBox->text(), &problem);
  if (!counted) {
    // Half-typed or invalid text just clears the preview, so no old difference stays beside a new
    // entry; the reason is shown on Confirm.
    m_differenceLabel->setText(QString());
    return;
  }
  // Worked out from the typed value because m_report has no count yet, and its DifferenceCents
  // would take the count as 0.
  const qint64 difference = *counted - m_report.CashExpectedCents();
  m_differenceLabel->setText(QStringLiteral("差额：") + DifferenceText(difference));
  // 短款 is money missing from the drawer: red, as the status bar says a failure.
  ui::SetTextColour(m_differenceLabel, difference < 0   ? QColor(255, 0, 0)
                                       : difference > 0 ? QColor(0, 0, 192)
                                                        : QColor(0, 0, 0));
}

bool ShiftReportDialog::Confirm() {
  // The right is checked at the moment of confirming, as the session may have changed while the
  // window was open.
  const QString refusal = m_session.Require(operators::Right::Sell);
  if (!refusal.isEmpty()) {
    m_noteLabel->setText(refusal);
    return false;
  }
  QString problem;
  const std::optional<qint64> counted = ReadCountedCash(m_countedBox->text(), &problem);
  if (!counted) {
    m_noteLabel->setText(QStringLiteral("错误：") + problem);
    m_countedBox->setFocus();
    return false;
  }
  // StoreShift works on a copy, so after a failed write m_report still has no count and the
  // cashier can correct the entry and confirm again.
  ShiftReport report = m_report;
  report.countedCents = counted;
  const QString failure = StoreShift(m_shop.db, report);
  if (!failure.isEmpty()) {
    m_noteLabel->setText(QStringLiteral("错误：交班记录未能保存：") + failure);
    return false;
  }
  // Taken over before accept(), so whatever runs when the dialog finishes already sees the stored
  // number and count.
  m_report = report;
  accept();
  return true;
}

}  // namespace shifts
