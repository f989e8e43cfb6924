/*
 * Lists the shifts of a span of days, shows the chosen one's report below the list and hands that
 * report to a print callback. ShowShifts() does the whole refresh: it drops the old state, checks
 * the right, reads the shifts, refills the two filters and selects the first row. m_shifts keeps
 * the order of the list's rows, so the row number held in m_chosen is also its index, with -1 for
 * no choice. Printing uses the shifts already read and does not go back to the database.
 */
#include "shifts/shift_list_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "figures/cash_figures.h"
#include "operators/rights_panel.h"
#include "shifts/shift_records.h"
#include "store/clock.h"
#include "store/till_name.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace shifts {

namespace {

// How many days back the list opens on.
constexpr int DaysShown = 30;

// A time that is not set gives an empty cell.
QString TimeText(const QDateTime &time) {
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// The values must stay in the order of the ten columns set in the constructor. A shift without a
// counted amount shows 0 as its counted cash.
QStringList ListRow(const ShiftReport &s) {
  return {s.number,
          s.till,
          s.operatorName,
          TimeText(s.start),
          TimeText(s.end),
          ShiftMoneyText(s.cash.salesCents),
          ShiftMoneyText(s.CashExpectedCents()),
          ShiftMoneyText(s.countedCents.value_or(0)),
          DifferenceText(s.DifferenceCents()),
          s.successor};
}

// Refills a choice with all, then names, keeping what was chosen while it is still there.
void FillChoice(QComboBox *box, const QString &all, const QStringList &names) {
  // Without the blocker, refilling the box would signal a text change and start ShowShifts() again
  // from inside itself.
  const QSignalBlocker quiet(box);
  const QString chosen = box->currentText();
  box->clear();
  box->addItem(all);
  box->addItems(names);
  // A choice that is gone from the new days falls back to all, so the filter does not keep a name
  // the box no longer offers.
  box->setCurrentText(names.contains(chosen) ? chosen : all);
}

}  // namespace

ShiftListDialog::ShiftListDialog(store::Shop &shop, const operators::Session &session, Print print,
                                 QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_print(std::move(print)) {
  setObjectName(QStringLiteral("交班记录窗口"));
  setWindowTitle(QStringLiteral("交班记录"));
  resize(900, 640);
  const QDate today = store::Now().date();
  ui::MakeLabel(this, QStringLiteral("交班记录开始标题"), QStringLiteral("从："), 12, 12, 28, 26);
  m_firstBox = ui::MakeDateBox(this, QStringLiteral("交班记录开始日期"), 40, 12, 130, 26);
  m_firstBox->setDate(today.addDays(-DaysShown));
  ui::MakeLabel(this, QStringLiteral("交班记录结束标题"), QStringLiteral("到："), 180, 12, 28, 26);
  m_lastBox = ui::MakeDateBox(this, QStringLiteral("交班记录结束日期"), 208, 12, 130, 26);
  m_lastBox->setDate(today);
  ui::MakeLabel(this, QStringLiteral("交班记录收银台标题"), QStringLiteral("收银台："), 350, 12, 60,
                26);
  m_tillBox = ui::Make<QComboBox>(this, QStringLiteral("交班记录收银台"), 410, 12, 150, 26);
  ui::MakeLabel(this, QStringLiteral("交班记录操作员标题"), QStringLiteral("操作员："), 572, 12, 60,
                26);
  m_operatorBox = ui::Make<QComboBox>(this, QStringLiteral("交班记录操作员"), 632, 12, 130, 26);
  auto *query = ui::MakeButton<QPushButton>(this, QStringLiteral("交班记录查询按钮"),
                                            QStringLiteral("查  询"), 776, 10, 112, 30);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("交班记录列表"), 12, 48, 876, 250);
  m_list->SetColumns({{QStringLiteral("交班单号"), 130},
                      {QStringLiteral("收银台"), 90},
                      {QStringLiteral("交班人"), 60},
                      {QStringLiteral("开始时间"), 125},
                      {QStringLiteral("结束时间"), 125},
                      {QStringLiteral("销售金额"), 70},
                      {QStringLiteral("应有现金"), 70},
                      {QStringLiteral("实点现金"), 70},
                      {QStringLiteral("差额"), 80},
                      {QStringLiteral("接班人"), 60}});
  m_detailList = ui::Make<ui::ListView>(this, QStringLiteral("交班记录明细"), 12, 306, 876, 270);
  m_detailList->SetColumns({{QStringLiteral("项目"), 200}, {QStringLiteral("数值"), 300}});
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("交班记录提示"), QString(), 12, 582, 600, 48);
  m_noteLabel->setWordWrap(true);
  auto *printButton = ui::MakeButton<QPushButton>(this, QStringLiteral("交班记录打印按钮"),
                                                  QStringLiteral("打印交班单"), 664, 592, 112, 32);
  auto *close = ui::MakeButton<QPushButton>(this, QStringLiteral("交班记录关闭按钮"),
                                            QStringLiteral("关闭"), 788, 592, 100, 32);
  // New dates take effect with this button or the next refresh; the date boxes are not connected.
  // A new till or operator refreshes the list at once.
  connect(query, &QPushButton::clicked, this, &ShiftListDialog::ShowShifts);
  connect(m_tillBox, &QComboBox::currentTextChanged, this, &ShiftListDialog::ShowShifts);
  connect(m_operatorBox, &QComboBox::currentTextChanged, this, &ShiftListDialog::ShowShifts);
  // Both signals may come for one click; ShowChosen() then just sets the same report again.
  connect(m_list, &ui::ListView::CurrentRowChanged, this, &ShiftListDialog::ShowChosen);
  connect(m_list, &ui::ListView::RowClicked, this, &ShiftListDialog::ShowChosen);
  connect(printButton, &QPushButton::clicked, this, &ShiftListDialog::PrintChosen);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  m_tillBox->addItem(store::AllTills);
  m_operatorBox->addItem(figures::AllOperators);
  ShowShifts();
}

// Asked again at each refresh and each print, with the refusal shown in the note label.
bool ShiftListDialog::Refused() {
  // Every operator's drawer and count: the owner's, like every other operator's cash-up.
  return operators::RefusedWithout(m_session, operators::Right::SeeEveryCashUp, m_noteLabel);
}

void ShiftListDialog::ShowShifts() {
  // Cleared before the right is checked, so neither a refusal nor a failed read leaves earlier
  // shifts on view. With m_shifts empty first, a row signal sent during the clearing finds no
  // shift to show.
  m_shifts.clear();
  m_chosen = -1;
  m_list->Clear();
  m_detailList->Clear();
  if (Refused()) return;
  const QDate first = m_firstBox->date();
  const QDate last = m_lastBox->date();
  try {
    // The choices offer every till and operator of the days; the list shows the chosen ones.
    const QList<ShiftReport> ofDays = ReadShifts(m_shop.db, first, last);
    FillChoice(m_tillBox, store::AllTills, TillsOf(ofDays));
    FillChoice(m_operatorBox, figures::AllOperators, OperatorsOf(ofDays));
    // The second read comes after the filters are refilled, since either may just have fallen back
    // to all. It takes what the boxes say now.
    m_shifts =
        ReadShifts(m_shop.db, first, last, m_tillBox->currentText(), m_operatorBox->currentText());
  } catch (const store::DbError &e) {
    m_noteLabel->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  QList<QStringList> rows;
  for (const ShiftReport &s : m_shifts) rows.append(ListRow(s));
  m_list->Model()->SetRows(rows);
  m_noteLabel->setText(m_shifts.isEmpty() ? QStringLiteral("提示：所选日期内没有交班记录。")
                                          : QStringLiteral("提示：共%1个班次。").arg(m_shifts.size()));
  if (!m_shifts.isEmpty()) m_list->SelectRow(0);
  // Called outright so that the report does not depend on SelectRow() sending a signal; with no
  // shifts, -1 empties it.
  ShowChosen(m_shifts.isEmpty() ? -1 : 0);
}

// Takes whatever row the list reports; one outside m_shifts, such as -1, clears the choice and the
// report.
void ShiftListDialog::ShowChosen(int row) {
  if (row < 0 || row >= m_shifts.size()) {
    m_chosen = -1;
    m_detailList->Clear();
    return;
  }
  m_chosen = row;
  m_detailList->Model()->SetRows(ShiftReportRows(m_shifts[row]));
}

void ShiftListDialog::PrintChosen() {
  if (Refused()) return;
  // Testing for -1 is enough: ShowShifts() resets m_chosen before it replaces m_shifts, and
  // ShowChosen() stores only a row within range.
  if (m_chosen < 0) {
    m_noteLabel->setText(QStringLiteral("错误：请先选择一个班次。"));
    return;
  }
  // The callback may be empty, and then nothing is printed.
  if (m_print) m_print(ShiftReportTitle, ShiftReportRows(m_shifts[m_chosen]));
}

}  // namespace shifts
