#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "operators/session.h"
#include "shifts/shift_report.h"
#include "store/shop.h"

class QComboBox;
class QDateEdit;
class QLabel;
namespace ui {
class ListView;
}

namespace shifts {

// The owner's list of shifts handed over (`交班记录窗口`): from one day to another, of one
// till and one operator (or all), newest first; the chosen shift's report below, and
// "打印交班单" to print it again. Only an operator who may read every cash-up sees it.
class ShiftListDialog : public QDialog {
  Q_OBJECT
 public:
  using Print = std::function<void(const QString &title, const store::Rows &rows)>;
  ShiftListDialog(store::Shop &shop, const operators::Session &session, Print print,
                  QWidget *parent = nullptr);

  // "查  询": the shifts of the chosen days, till and operator.
  void ShowShifts();
  // The chosen shift's report under the list.
  void ShowChosen(int row);
  // "打印交班单": the chosen shift on the receipt printer.
  void PrintChosen();

 private:
  bool Refused();

  store::Shop &m_shop;
  const operators::Session &m_session;
  Print m_print;
  QList<ShiftReport> m_shifts;
  int m_chosen = -1;
  QDateEdit *m_firstBox;
  QDateEdit *m_lastBox;
  QComboBox *m_tillBox;
  QComboBox *m_operatorBox;
  ui::ListView *m_list;
  ui::ListView *m_detailList;
  QLabel *m_noteLabel;
};

}  // namespace shifts
