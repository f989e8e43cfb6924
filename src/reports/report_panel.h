#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// Said instead of a purchase report's total to an operator who may not see what goods cost.
inline const QString CostHiddenNote =
    QStringLiteral("提示：进价和进货金额只有店主可以查看。");

// The periodic reports (content page 7).
class ReportPanel : public QObject {
  Q_OBJECT
 public:
  ReportPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              QObject *parent = nullptr);
  // 0 when no report was made in this run, 1 after a sales report, 2 after a purchase report,
  // 3 after the promotion report.
  int LastReportKind() const;
  // The type code (1–5) of the last report made in this run, 0 for none.
  int LastReportType() const { return m_lastType; }

  // "生成报表": the report of the chosen type for the date of calendar, its total on the
  // status bar.
  void MakeReport();
  // Writes the report as shown to an .xlsx or CSV file (by the suffix of path); false (and
  // the reason on the status bar) when it could not be written.
  bool ExportReport(const QString &path);

 private:
  // "活动报表": each promotion of the calendar's month with its sales and saving.
  void MakePromotionReport();
  // Reports are read by a signed-in operator; the refusal is said on the status bar.
  bool Refused() const;

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  int m_lastType = 0;
};

}  // namespace reports
