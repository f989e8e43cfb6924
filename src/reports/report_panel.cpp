/*
 * Runs the report page: builds the chosen report, shows it in the list, puts its closing text on
 * the status bar and exports the list on request. Making and exporting both begin with the check
 * in Refused. The last type is recorded only once a report has been read successfully; the
 * suggested export name and the reported kind follow from it. Database errors raised while reading
 * are caught here and shown as status text.
 */
#include "reports/report_panel.h"

#include <QApplication>

#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "promotions/promotion_report.h"
#include "reports/report_losses.h"
#include "reports/summary_report.h"
#include "store/clock.h"
#include "reports/report_list_panel.h"

namespace reports {

ReportPanel::ReportPanel(ui::MainForm &form, store::Shop &shop,
                         const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::ReportPage &p = m_form.reports;
  connect(p.generateButton, &QPushButton::clicked, this, &ReportPanel::MakeReport);
  connect(p.exportButton, &QPushButton::clicked, this, [this] {
    // Checked before the file dialog opens, so a refused operator is not asked for a name;
    // ExportReport checks again because it can also be called without this button.
    if (Refused()) return;
    // Named after the report last made, not the type now checked, since the list still shows the
    // former.
    const QString name = m_lastType == 0 ? QStringLiteral("报表")
                                         : m_form.reports.typeGroup->button(m_lastType)->text();
    const QString path = AskTableExportPath(m_form.window, name);
    if (!path.isEmpty()) ExportReport(path);
  });
}

int ReportPanel::LastReportKind() const {
  if (m_lastType == NoReport) return 0;
  // The promotion report's columns keep no stored widths.
  if (m_lastType == PromotionReportType) return 3;
  return IsSalesReport(m_lastType) ? 1 : 2;
}

bool ReportPanel::Refused() const {
  return operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar);
}

void ReportPanel::MakeReport() {
  if (Refused()) return;
  ui::ReportPage &p = m_form.reports;
  const int type = p.typeGroup->checkedId();
  if (type == PromotionReportType) {
    MakePromotionReport();
    return;
  }
  // The group's checkedId is -1 when nothing is checked; only the codes 1 to 4 go on.
  if (type < SalesDailyReport || type > PurchaseMonthlyReport) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PeriodicReport report;
  QString failure;
  try {
    report = reports::MakeSummaryReport(m_shop.db, type, p.calendar->selectedDate());
  } catch (const store::DbError &error) {
    // The message is kept instead of returning here, so that success and a DbError both pass the
    // one cursor restore. Override cursors stack, and each one set needs its own restore.
    failure = error.message();
  }
  QApplication::restoreOverrideCursor();
  // A failed read leaves the previous report on the screen.
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：") + failure);
    return;
  }
  m_lastType = type;
  const bool showCost = operators::MayShowCost(m_session);
  // Blanked before the list is filled, so an export, which reads the list, holds the same blanks.
  if (!showCost) operators::BlankCostCells(report.rows, report.costColumns);
  FillQueryList(p.reportList, report.columns,
                m_shop.ReadConfig(store::ColumnWidthSection, report.widthKey), report.rows);
  // The total of a purchase report would give away the cost just blanked in its cells, so the note
  // takes its place.
  if (report.totalIsCost && !showCost) {
    m_form.statusBar->setText(CostHiddenNote);
    return;
  }
  QString text = IsSalesReport(type) ? SalesReportTotalText(report) : ReportTotalText(report.total);
  // Profit and the stock lost beside it are the owner's knowledge.
  if (IsSalesReport(type) && showCost) {
    // By now the list is filled and the type recorded, so a failure here replaces only the closing
    // text and the report stays on show.
    try {
      text += ProfitAfterLossText(m_shop.db, type, p.calendar->selectedDate());
    } catch (const store::DbError &error) {
      text = QStringLiteral("错误：") + error.message();
    }
  }
  m_form.statusBar->setText(text);
}

void ReportPanel::MakePromotionReport() {
  ui::ReportPage &p = m_form.reports;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  promotions::PromotionReport report;
  QString failure;
  try {
    report = promotions::MakePromotionReport(m_shop.db, p.calendar->selectedDate(), store::Now());
  } catch (const store::DbError &error) {
    failure = error.message();
  }
  QApplication::restoreOverrideCursor();
  if (!failure.isEmpty()) {
    m_form.statusBar->setText(QStringLiteral("错误：") + failure);
    return;
  }
  // Set only after the read succeeded, so after a failure the recorded type still matches the list
  // on screen.
  m_lastType = PromotionReportType;
  FillQueryList(p.reportList, DefaultWidthColumns(report.titles), QString(), report.rows);
  m_form.statusBar->setText(ReportTotalText(report.amount, report.saving));
}

bool ReportPanel::ExportReport(const QString &path) {
  if (Refused()) return false;
  const QString result = ExportListView(m_shop, m_form.reports.reportList, path);
  m_form.statusBar->setText(result);
  return !result.startsWith(QStringLiteral("错误："));
}

}  // namespace reports
