#pragma once

#include <QDialog>
#include <functional>

#include "operators/session.h"
#include "payments/cash_up.h"
#include "store/shop.h"

class QComboBox;
class QDateEdit;
class QLabel;
namespace ui {
class ListView;
}

namespace payments {

// The cash-up window (`日结窗口`): a day and an operator, the figures, and buttons to print
// them on the receipt printer and to export them as CSV. An operator without the right to
// every cash-up sees, prints and exports only their own; a refusal is said under the list.
class CashUpDialog : public QDialog {
  Q_OBJECT
 public:
  CashUpDialog(store::Shop &shop, const operators::Session &session,
               std::function<void(const CashUp &)> print, QWidget *parent = nullptr);

  // Fills the operators of the chosen day, then the figures.
  void ShowDay();
  // "统  计": the figures for the chosen day and operator.
  void ShowCashUp();
  // Writes the figures to path, whole or not at all; says how it went under the list.
  bool ExportCsv(const QString &path);

 private:
  // Whether the figures of operatorName (AllOperators: of everyone) are refused to the
  // signed-in operator; the refusal is then said under the list.
  bool RefusedFiguresOf(const QString &operatorName);

  store::Shop &m_shop;
  const operators::Session &m_session;
  std::function<void(const CashUp &)> m_print;
  CashUp m_cashUp;
  bool m_shown = false;
  QDateEdit *m_dayBox;
  QComboBox *m_operatorBox;
  ui::ListView *m_list;
  QLabel *m_noteLabel;
};

}  // namespace payments
