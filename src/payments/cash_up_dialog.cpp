/*
 * Shows one day's cash-up for a chosen till and operator, and takes floats and paid-outs for this
 * machine's drawer. ShowDay refills the till and operator choices and ends in ShowCashUp, which
 * computes m_cashUp and the list. m_shown says whether m_cashUp matches an allowed, successful
 * calculation; printing and exporting work from that copy and stop without it. Rights are asked
 * again at each action, because the session can change while the window is open. All messages
 * share m_noteLabel, so the order in which it is written matters.
 */
#include "payments/cash_up_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "operators/rights_panel.h"
#include "payments/cash_drawer.h"
#include "reports/export_file.h"
#include "reports/report_list_panel.h"
#include "store/clock.h"
#include "store/till_name.h"
#include "store/value_text.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace payments {

CashUpDialog::CashUpDialog(store::Shop &shop, const operators::Session &session,
                           std::function<void(const CashUp &)> print, QWidget *parent)
    : QDialog(parent),
      m_shop(shop),
      m_session(session),
      m_print(std::move(print)),
      m_till(store::ReadTillName(shop)) {
  setObjectName(QStringLiteral("日结窗口"));
  setWindowTitle(QStringLiteral("日结"));
  resize(560, 600);
  ui::MakeLabel(this, QStringLiteral("日结日期标题"), QStringLiteral("日期："), 12, 12, 48, 26);
  m_dayBox = ui::MakeDateBox(this, QStringLiteral("日结日期"), 60, 12, 150, 26);
  m_dayBox->setDate(store::Now().date());
  ui::MakeLabel(this, QStringLiteral("日结操作员标题"), QStringLiteral("操作员："), 222, 12, 64,
                26);
  m_operatorBox = ui::Make<QComboBox>(this, QStringLiteral("日结操作员"), 286, 12, 140, 26);
  auto *run = ui::MakeButton<QPushButton>(this, QStringLiteral("日结统计按钮"),
                                          QStringLiteral("统  计"), 440, 10, 108, 30);
  ui::MakeLabel(this, QStringLiteral("日结收银台标题"), QStringLiteral("收银台："), 12, 46, 64,
                26);
  m_tillBox = ui::Make<QComboBox>(this, QStringLiteral("日结收银台"), 76, 46, 200, 26);
  ui::MakeLabel(this, QStringLiteral("日结本机收银台"),
                QStringLiteral("本机：%1").arg(m_till), 288, 46, 260, 26);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("日结列表"), 12, 80, 536, 330);
  m_list->SetColumns({{CashUpTitles()[0], 220}, {CashUpTitles()[1], 280}});
  ui::MakeLabel(this, QStringLiteral("日结公式"),
                QStringLiteral("应有现金 = 备用金 + 现金销售 + 现金充值 − 现金退款 − 取款"), 12,
                414, 536, 24);
  ui::MakeLabel(this, QStringLiteral("日结金额标题"), QStringLiteral("金额："), 12, 446, 44, 26);
  m_drawerAmountBox = ui::Make<QLineEdit>(this, QStringLiteral("日结金额框"), 56, 446, 90, 26);
  ui::MakeLabel(this, QStringLiteral("日结原因标题"), QStringLiteral("原因："), 156, 446, 44, 26);
  m_drawerReasonBox = ui::Make<QLineEdit>(this, QStringLiteral("日结原因框"), 200, 446, 148, 26);
  m_drawerReasonBox->setPlaceholderText(QStringLiteral("取款须填写"));
  m_drawerReasonBox->setMaxLength(LongestPaidOutReason);
  auto *floatButton = ui::MakeButton<QPushButton>(this, QStringLiteral("日结备用金按钮"),
                                                  QStringLiteral("记备用金"), 356, 444, 92, 30);
  auto *paidOutButton = ui::MakeButton<QPushButton>(this, QStringLiteral("日结取款按钮"),
                                                    QStringLiteral("记取款"), 456, 444, 92, 30);
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("日结提示"), QString(), 12, 482, 536, 48);
  m_noteLabel->setWordWrap(true);
  auto *printButton = ui::MakeButton<QPushButton>(this, QStringLiteral("日结打印按钮"),
                                                  QStringLiteral("打印日结单"), 12, 552, 120, 32);
  auto *exportButton = ui::MakeButton<QPushButton>(this, QStringLiteral("日结导出按钮"),
                                                   QStringLiteral("导出…"), 144, 552, 120, 32);
  auto *close = ui::MakeButton<QPushButton>(this, QStringLiteral("日结关闭按钮"),
                                            QStringLiteral("关闭"), 448, 552, 100, 32);
  // Connected after the day box got its date, so the first fill is the ShowDay call below. A new
  // day refills the choices, a new till only recomputes; the operator box is not connected, so a
  // new operator counts once 统计 is clicked.
  connect(m_dayBox, &QDateEdit::dateChanged, this, &CashUpDialog::ShowDay);
  connect(m_tillBox, &QComboBox::currentTextChanged, this, &CashUpDialog::ShowCashUp);
  connect(run, &QPushButton::clicked, this, &CashUpDialog::ShowCashUp);
  connect(floatButton, &QPushButton::clicked, this, &CashUpDialog::RecordFloat);
  connect(paidOutButton, &QPushButton::clicked, this, &CashUpDialog::RecordPaidOut);
  connect(printButton, &QPushButton::clicked, this, [this] {
    // The check uses the operator of the calculated figures, not the one in the box, which may
    // have been changed since without a new calculation.
    if (m_shown && m_print && !RefusedFiguresOf(m_cashUp.operatorName)) m_print(m_cashUp);
  });
  connect(exportButton, &QPushButton::clicked, this, [this] {
    // Checked before the file dialog so that a refused operator is not asked for a path;
    // ExportFigures checks again once the dialog has closed.
    if (!m_shown || RefusedFiguresOf(m_cashUp.operatorName)) return;
    const QString path = reports::AskTableExportPath(
        this, QStringLiteral("日结%1").arg(m_dayBox->date().toString(QStringLiteral("yyyyMMdd"))));
    if (!path.isEmpty()) ExportFigures(path);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  ShowDay();
}

bool CashUpDialog::RefusedFiguresOf(const QString &operatorName) {
  // One's own figures need no right. SignedIn matters because OperatorName is empty with nobody
  // signed in and would match an empty choice; that case goes on to the right check, which passes
  // in a shop without accounts.
  if (operatorName == m_session.OperatorName() && m_session.SignedIn()) return false;
  return operators::RefusedWithout(m_session, operators::Right::SeeEveryCashUp, m_noteLabel);
}

void CashUpDialog::ShowDay() {
  QStringList tills;
  QStringList operators;
  // Asked once, so the query and the operator box below agree. The check may also sign the
  // operator out; the box then offers an empty name, and ShowCashUp has RefusedFiguresOf decide on
  // it.
  const bool everyone = m_session.Allows(operators::Right::SeeEveryCashUp);
  try {
    tills = figures::TillsOfDay(m_shop.db, m_dayBox->date());
    if (everyone) operators = CashUpOperators(m_shop.db, m_dayBox->date());
  } catch (const store::DbError &e) {
    // No return here: a list that could not be read stays empty, and the boxes still get their
    // fixed entries.
    m_noteLabel->setText(QStringLiteral("错误：") + e.message());
  }
  {
    // This till first after the shop's total, whether or not it took anything yet. While no
    // other till worked that day the shop's total is this drawer (with any documents stored
    // before tills were named), so the window opens on it; else on this till's own drawer.
    const QSignalBlocker quiet(m_tillBox);
    // Read before the box is cleared, so a till chosen by hand survives a change of day if it is
    // offered for the new day too. On the first fill it is empty and the default below applies.
    // The blocker keeps each of these changes from running ShowCashUp.
    const QString chosen = m_tillBox->currentText();
    tills.removeAll(m_till);
    // This till is removed first because it gets its own entry below. If the day's tills were this
    // one and UnrecordedTill, only UnrecordedTill is left, otherTills is false and the window
    // opens on AllTills; a second named till makes it true and selects m_till.
    const bool otherTills = !tills.isEmpty() && tills != QStringList{store::UnrecordedTill};
    m_tillBox->clear();
    m_tillBox->addItem(store::AllTills);
    m_tillBox->addItem(m_till);
    m_tillBox->addItems(tills);
    if (!chosen.isEmpty() && m_tillBox->findText(chosen) >= 0) {
      m_tillBox->setCurrentText(chosen);
    } else {
      m_tillBox->setCurrentText(otherTills ? m_till : store::AllTills);
    }
  }
  {
    const QSignalBlocker quiet(m_operatorBox);
    if (!everyone) {
      // An operator without the right to every cash-up is offered only their own.
      m_operatorBox->clear();
      m_operatorBox->addItem(m_session.OperatorName());
    } else {
      const QString chosen = m_operatorBox->currentText();
      m_operatorBox->clear();
      m_operatorBox->addItem(AllOperators);
      m_operatorBox->addItems(operators);
      // AllOperators is the fallback both for an earlier choice of AllOperators and for an
      // operator who has no sales on the new day.
      m_operatorBox->setCurrentText(operators.contains(chosen) ? chosen : AllOperators);
    }
  }
  ShowCashUp();
}

void CashUpDialog::ShowCashUp() {
  // A refusal also empties the list, so figures shown earlier do not stay readable after the
  // operator has changed or lost the right. RefusedFiguresOf has already written the note.
  if (RefusedFiguresOf(m_operatorBox->currentText())) {
    m_shown = false;
    m_list->Clear();
    return;
  }
  try {
    m_cashUp = MakeCashUp(m_shop.db, m_dayBox->date(), m_operatorBox->currentText(),
                          m_tillBox->currentText());
  } catch (const store::DbError &e) {
    // m_cashUp still holds the previous figures when MakeCashUp throws; clearing m_shown keeps
    // them from being printed or exported.
    m_shown = false;
    m_list->Clear();
    m_noteLabel->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  m_shown = true;
  m_list->Model()->SetRows(CashUpRows(m_cashUp));
  // Success wipes the note, so a caller with something to say must set it after this call, as
  // AfterDrawerEntry does.
  m_noteLabel->setText(QString());
}

bool CashUpDialog::ExportFigures(const QString &path) {
  if (!m_shown || RefusedFiguresOf(m_cashUp.operatorName)) return false;
  // Captions, then values of every kind: the day, names, counts, amounts.
  spreadsheets::SheetTable table{QStringLiteral("日结"), CashUpTitles(),
                                 {spreadsheets::ColumnKind::Text, spreadsheets::ColumnKind::ByCell},
                                 CashUpRows(m_cashUp)};
  const QString failure = reports::WriteTableFile(m_shop, path, table);
  m_noteLabel->setText(failure.isEmpty() ? QStringLiteral("提示：日结已导出到%1。").arg(path)
                                         : QStringLiteral("错误：") + failure);
  return failure.isEmpty();
}

bool CashUpDialog::RefusedDrawerEntry() {
  // The drawer is the cashier's to keep: whoever may sell at this till may fill it.
  return operators::RefusedWithout(m_session, operators::Right::Sell, m_noteLabel);
}

void CashUpDialog::RecordFloat() {
  if (RefusedDrawerEntry()) return;
  const QString amount = m_drawerAmountBox->text();
  // The entry goes to m_till at the present time, whatever till and day the boxes show. The amount
  // is passed as typed; RecordOpeningFloat returns the reason if it stores nothing.
  const QString failure = RecordOpeningFloat(
      m_shop.db, {store::Now(), m_till, m_session.OperatorName(), amount, m_drawerReasonBox->text()});
  AfterDrawerEntry(failure, QStringLiteral("提示：已记备用金%1元（%2）。")
                                .arg(store::HalfWidth(amount).trimmed(), m_till));
}

void CashUpDialog::RecordPaidOut() {
  if (RefusedDrawerEntry()) return;
  const QString amount = m_drawerAmountBox->text();
  // The namespace is needed: inside this class the plain name means the member function, which
  // takes no arguments.
  const QString failure = payments::RecordPaidOut(
      m_shop.db, {store::Now(), m_till, m_session.OperatorName(), amount, m_drawerReasonBox->text()});
  AfterDrawerEntry(failure, QStringLiteral("提示：已记取款%1元（%2）。")
                                .arg(store::HalfWidth(amount).trimmed(), m_till));
}

// Each call adds a button at the same place, so call it once per window. The right is checked at
// the click, not here, so it follows whoever is signed in by then.
void CashUpDialog::OfferShiftRecords(std::function<void(QWidget *parent)> open) {
  auto *shifts = ui::MakeButton<QPushButton>(this, QStringLiteral("日结交班记录按钮"),
                                             QStringLiteral("交班记录…"), 276, 552, 120, 32);
  connect(shifts, &QPushButton::clicked, this, [this, open = std::move(open)] {
    if (!operators::RefusedWithout(m_session, operators::Right::SeeEveryCashUp, m_noteLabel)) {
      open(this);
    }
  });
}

// A failure leaves amount and reason in their boxes to be corrected. After a success the boxes are
// emptied, which keeps a second click from recording the same entry again.
void CashUpDialog::AfterDrawerEntry(const QString &failure, const QString &done) {
  if (!failure.isEmpty()) {
    m_noteLabel->setText(QStringLiteral("错误：") + failure);
    return;
  }
  m_drawerAmountBox->clear();
  m_drawerReasonBox->clear();
  // Recomputes the figures with the new entry. It has to come before the note is set, because
  // ShowCashUp clears the note.
  ShowDay();
  m_noteLabel->setText(done);
}

}  // namespace payments
