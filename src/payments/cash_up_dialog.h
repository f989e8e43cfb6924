#pragma once

#include <QDialog>
#include <functional>

#include "operators/session.h"
#include "payments/cash_up.h"
#include "store/shop.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
namespace ui {
class ListView;
}

namespace payments {

// The cash-up window (`日结窗口`): a day, a till (this one, another, or the shop's total) and
// an operator, the figures, the float and paid-outs of this till's drawer, and buttons to
// print the figures on the receipt printer and to export them (.xlsx or CSV). An operator
// without the right to every cash-up sees, prints and exports only their own; a refusal is
// said under the list.
class CashUpDialog : public QDialog {
  Q_OBJECT
 public:
  CashUpDialog(store::Shop &shop, const operators::Session &session,
               std::function<void(const CashUp &)> print, QWidget *parent = nullptr);

  // Fills the tills and operators of the chosen day, then the figures.
  void ShowDay();
  // "统  计": the figures for the chosen day, till and operator.
  void ShowCashUp();
  // Writes the figures to path as an .xlsx or CSV file by its suffix, whole or not at all;
  // says how it went under the list.
  bool ExportFigures(const QString &path);
  // "记备用金" / "记取款": the typed amount (and reason) into this till's drawer, now.
  void RecordFloat();
  void RecordPaidOut();
  // "交班记录…" under the figures, for an operator who may read every cash-up: open shows the
  // shifts handed over, over this window.
  void OfferShiftRecords(std::function<void(QWidget *parent)> open);

 private:
  // Whether the figures of operatorName (AllOperators: of everyone) are refused to the
  // signed-in operator; the refusal is then said under the list.
  bool RefusedFiguresOf(const QString &operatorName);
  // The drawer entry of the typed amount and reason at this till, or nothing when refused.
  bool RefusedDrawerEntry();
  void AfterDrawerEntry(const QString &failure, const QString &done);

  store::Shop &m_shop;
  const operators::Session &m_session;
  std::function<void(const CashUp &)> m_print;
  QString m_till;  // this machine's
  CashUp m_cashUp;
  bool m_shown = false;
  QDateEdit *m_dayBox;
  QComboBox *m_tillBox;
  QComboBox *m_operatorBox;
  ui::ListView *m_list;
  QLineEdit *m_drawerAmountBox;
  QLineEdit *m_drawerReasonBox;
  QLabel *m_noteLabel;
};

}  // namespace payments
