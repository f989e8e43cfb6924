#pragma once

#include <QDialog>

#include "store/shop.h"

class QDateEdit;
class QLabel;
namespace ui {
class ListView;
}

namespace members {

// The member report window: a period, each member's purchases in it and the shop's totals.
class MemberReportDialog : public QDialog {
  Q_OBJECT
 public:
  MemberReportDialog(store::Shop &shop, QWidget *parent = nullptr);
  // Fills the list and the totals for the chosen period.
  void ShowReport();

 private:
  store::Shop &m_shop;
  QDateEdit *m_firstDayBox;
  QDateEdit *m_lastDayBox;
  ui::ListView *m_list;
  QLabel *m_totalsLabel;
};

}  // namespace members
