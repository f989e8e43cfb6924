/*
 * Lets an operator choose a period and shows the member report for it in a list, with the totals
 * below. The constructor sets the period to the current month so far and runs the report once, so
 * the window opens filled. ShowReport checks the operator's right, then the order of the dates,
 * and only then queries. The totals label also carries the error texts, and the list is cleared
 * with them so that old figures don't stand beside a message.
 */
#include "members/member_report_dialog.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "members/member_report.h"
#include "operators/rights_panel.h"
#include "store/clock.h"
#include "ui/controls.h"
#include "ui/list_view.h"

namespace members {

MemberReportDialog::MemberReportDialog(store::Shop &shop, const operators::Session &session,
                                       QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session) {
  setObjectName(QStringLiteral("会员报表窗口"));
  setWindowTitle(QStringLiteral("会员报表"));
  resize(680, 460);
  // Read once for both boxes, so they agree on the month even around midnight.
  const QDate today = store::Now().date();
  ui::MakeLabel(this, QStringLiteral("会员报表起始标题"), QStringLiteral("从："), 12, 12, 32, 24);
  m_firstDayBox = ui::MakeDateBox(this, QStringLiteral("会员报表起始日"), 44, 12, 130, 24);
  m_firstDayBox->setDate(QDate(today.year(), today.month(), 1));
  ui::MakeLabel(this, QStringLiteral("会员报表截止标题"), QStringLiteral("到："), 186, 12, 32, 24);
  m_lastDayBox = ui::MakeDateBox(this, QStringLiteral("会员报表截止日"), 218, 12, 130, 24);
  m_lastDayBox->setDate(today);
  auto *run = ui::MakeButton<QPushButton>(this, QStringLiteral("会员报表统计"),
                                          QStringLiteral("统  计"), 364, 10, 90, 28);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("会员报表列表"), 12, 48, 656, 364);
  QList<QPair<QString, int>> columns;
  for (const QString &title : MemberReportTitles()) columns.append({title, 120});
  m_list->SetColumns(columns);
  m_totalsLabel = ui::MakeLabel(this, QStringLiteral("会员报表合计"), QString(), 12, 420, 656, 28);
  connect(run, &QPushButton::clicked, this, &MemberReportDialog::ShowReport);
  // Has to come last: ShowReport reads both date boxes and writes to the list and the label.
  ShowReport();
}

void MemberReportDialog::ShowReport() {
  if (operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_totalsLabel)) {
    m_list->Clear();
    return;
  }
  const QDate first = m_firstDayBox->date();
  const QDate last = m_lastDayBox->date();
  // Equal dates pass and give a report of one day.
  if (first > last) {
    m_list->Clear();
    m_totalsLabel->setText(QStringLiteral("错误：起始日期晚于截止日期。"));
    return;
  }
  try {
    const MemberReport report = MakeMemberReport(m_shop.db, first, last);
    QList<QStringList> rows;
    for (const MemberPurchases &m : report.members) rows.append(MemberReportCells(m));
    // Reached only once the whole report has been read, so a DbError halfway can't leave new rows
    // beside old totals.
    m_list->Model()->SetRows(std::move(rows));
    m_totalsLabel->setText(MemberReportTotalsText(report));
  } catch (const store::DbError &e) {
    m_list->Clear();
    m_totalsLabel->setText(QStringLiteral("错误：") + e.message());
  }
}

}  // namespace members
