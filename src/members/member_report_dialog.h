#pragma once

#include <QDialog>

#include "operators/session.h"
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
  MemberReportDialog(store::Shop &shop, const operators::Session &session,
                     QWidget *parent = nullptr);
  // Fills the list and the totals for the chosen period; every member's figures are
  // documents, read only by a signed-in operator.
  void ShowReport();

 private:
  store::Shop &m_shop;
  const operators::Session &m_session;
  QDateEdit *m_firstDayBox;
  QDateEdit *m_lastDayBox;
  ui::ListView *m_list;
  QLabel *m_totalsLabel;
};

}  // namespace members
