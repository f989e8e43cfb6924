#include "payments/cash_up_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "operators/rights_panel.h"
#include "reports/report_csv.h"
#include "reports/report_list_panel.h"
#include "store/clock.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace payments {

CashUpDialog::CashUpDialog(store::Shop &shop, const operators::Session &session,
                           std::function<void(const CashUp &)> print, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_print(std::move(print)) {
  setObjectName(QStringLiteral("日结窗口"));
  setWindowTitle(QStringLiteral("日结"));
  resize(520, 500);
  ui::MakeLabel(this, QStringLiteral("日结日期标题"), QStringLiteral("日期："), 12, 12, 48, 26);
  m_dayBox = ui::MakeDateBox(this, QStringLiteral("日结日期"), 60, 12, 130, 26);
  m_dayBox->setDate(store::Now().date());
  ui::MakeLabel(this, QStringLiteral("日结操作员标题"), QStringLiteral("操作员："), 202, 12, 64,
                26);
  m_operatorBox = ui::Make<QComboBox>(this, QStringLiteral("日结操作员"), 266, 12, 130, 26);
  auto *run = ui::MakeButton<QPushButton>(this, QStringLiteral("日结统计按钮"),
                                          QStringLiteral("统  计"), 408, 10, 100, 30);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("日结列表"), 12, 50, 496, 360);
  m_list->SetColumns({{CashUpTitles()[0], 200}, {CashUpTitles()[1], 260}});
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("日结提示"), QString(), 12, 416, 496, 28);
  auto *printButton = ui::MakeButton<QPushButton>(this, QStringLiteral("日结打印按钮"),
                                            QStringLiteral("打印日结单"), 12, 452, 120, 32);
  auto *exportCsv = ui::MakeButton<QPushButton>(this, QStringLiteral("日结导出按钮"),
                                                QStringLiteral("导出CSV…"), 144, 452, 120, 32);
  auto *close = ui::MakeButton<QPushButton>(this, QStringLiteral("日结关闭按钮"),
                                            QStringLiteral("关闭"), 408, 452, 100, 32);
  connect(m_dayBox, &QDateEdit::dateChanged, this, &CashUpDialog::ShowDay);
  connect(run, &QPushButton::clicked, this, &CashUpDialog::ShowCashUp);
  connect(printButton, &QPushButton::clicked, this, [this] {
    if (m_shown && m_print && !RefusedFiguresOf(m_cashUp.operatorName)) m_print(m_cashUp);
  });
  connect(exportCsv, &QPushButton::clicked, this, [this] {
    if (!m_shown || RefusedFiguresOf(m_cashUp.operatorName)) return;
    const QString path = reports::AskExportPath(
        this, QStringLiteral("日结%1").arg(m_dayBox->date().toString(QStringLiteral("yyyyMMdd"))));
    if (!path.isEmpty()) ExportCsv(path);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  ShowDay();
}

bool CashUpDialog::RefusedFiguresOf(const QString &operatorName) {
  if (operatorName == m_session.OperatorName() && m_session.SignedIn()) return false;
  return operators::RefusedWithout(m_session, operators::Right::SeeEveryCashUp, m_noteLabel);
}

void CashUpDialog::ShowDay() {
  // An operator without the right to every cash-up is offered only their own.
  if (!m_session.Allows(operators::Right::SeeEveryCashUp)) {
    {
      const QSignalBlocker quiet(m_operatorBox);
      m_operatorBox->clear();
      m_operatorBox->addItem(m_session.OperatorName());
    }
    ShowCashUp();
    return;
  }
  const QString chosen = m_operatorBox->currentText();
  QStringList operators;
  try {
    operators = CashUpOperators(m_shop.db, m_dayBox->date());
  } catch (const store::DbError &e) {
    m_noteLabel->setText(QStringLiteral("错误：") + e.message());
  }
  {
    const QSignalBlocker quiet(m_operatorBox);
    m_operatorBox->clear();
    m_operatorBox->addItem(AllOperators);
    m_operatorBox->addItems(operators);
    m_operatorBox->setCurrentText(operators.contains(chosen) ? chosen : AllOperators);
  }
  ShowCashUp();
}

void CashUpDialog::ShowCashUp() {
  if (RefusedFiguresOf(m_operatorBox->currentText())) {
    m_shown = false;
    m_list->Clear();
    return;
  }
  try {
    m_cashUp = MakeCashUp(m_shop.db, m_dayBox->date(), m_operatorBox->currentText());
  } catch (const store::DbError &e) {
    m_shown = false;
    m_list->Clear();
    m_noteLabel->setText(QStringLiteral("错误：") + e.message());
    return;
  }
  m_shown = true;
  m_list->Model()->SetRows(CashUpRows(m_cashUp));
  m_noteLabel->setText(QString());
}

bool CashUpDialog::ExportCsv(const QString &path) {
  if (!m_shown || RefusedFiguresOf(m_cashUp.operatorName)) return false;
  const QString failure = reports::WriteCsvFile(m_shop, path, CashUpTitles(), CashUpRows(m_cashUp));
  m_noteLabel->setText(failure.isEmpty() ? QStringLiteral("提示：日结已导出到%1。").arg(path)
                                         : QStringLiteral("错误：") + failure);
  return failure.isEmpty();
}

}  // namespace payments
