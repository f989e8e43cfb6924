#pragma once

#include <QDialog>

#include "operators/session.h"
#include "shifts/shift_report.h"
#include "store/shop.h"

class QCheckBox;
class QLabel;
class QLineEdit;
namespace ui {
class ListView;
}

namespace shifts {

// The hand-over window (`交班窗口`): the cashier's shift at this till, the cash the drawer
// should hold, a box for the cash counted and the difference as it is typed. "确认交班" stores
// the shift and closes; "取消" (or Esc) stores nothing, and the shift goes on.
class ShiftReportDialog : public QDialog {
  Q_OBJECT
 public:
  ShiftReportDialog(store::Shop &shop, const operators::Session &session, ShiftReport report,
                    bool printWanted, QWidget *parent = nullptr);

  // "确认交班": reads the counted cash and stores the shift; the window closes once stored.
  // Bad input or a failed write is said in the window and nothing is stored.
  bool Confirm();
  // The report as stored (with its number and the count) once confirmed.
  const ShiftReport &Report() const { return m_report; }
  // "打印交班单" ticked.
  bool PrintWanted() const;

 private:
  void ShowDifference();

  store::Shop &m_shop;
  const operators::Session &m_session;
  ShiftReport m_report;
  ui::ListView *m_list;
  QLineEdit *m_countedBox;
  QLabel *m_differenceLabel;
  QLabel *m_noteLabel;
  QCheckBox *m_printBox;
};

}  // namespace shifts
