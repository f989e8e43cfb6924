#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace reports {

// The periodic reports (content page 7).
class ReportPanel : public QObject {
  Q_OBJECT
 public:
  ReportPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // 0 when no report was made in this run, 1 after a sales report, 2 after a purchase report.
  int LastReportKind() const;
 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace reports
