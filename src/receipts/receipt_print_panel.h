#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>

#include "operators/session.h"
#include "payments/cash_up.h"
#include "sales/checkout.h"
#include "receipts/receipt.h"
#include "receipts/receipt_options.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace receipts {

// Prints receipts after checkout, reprints ("重打小票") and cash-ups. The sale is stored
// before anything is printed, and the printing runs on a worker thread with bounded waits:
// a printer that is missing, off or out of paper never holds up the till. A failure is
// said on the status bar.
class ReceiptPrintPanel : public QObject {
  Q_OBJECT
 public:
  ReceiptPrintPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                    QObject *parent = nullptr);
  // Running prints are waited for (each wait is bounded), so no worker outlives the panel.
  ~ReceiptPrintPanel() override;

  // After a checkout: prints the stored sale when "打印小票" is on. Should the books not
  // answer now, the sale as checked out is printed: the customer still gets a receipt.
  void PrintStoredSale(const QString &number, const sales::Sale &sale);
  // "重打小票": the stored sale again, marked "重打", whether or not receipts are on; needs
  // the right and is recorded (操作记录) before it prints.
  void ReprintSale(const QString &number);
  void PrintCashUp(const payments::CashUp &cashUp);
  // A report of caption and value rows under title (a shift's "交班单"), asked for by name
  // whether or not receipts are on; a failure is said on the status bar.
  void PrintRows(const QString &title, const store::Rows &rows);

  // Whether a print is still running, and waiting for them (tests, closing).
  bool Printing() const;
  void WaitForPrints();

  // The printer's wait for each step, in milliseconds.
  void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

 signals:
  // A print ended: the empty text, or why it failed.
  void PrintFinished(const QString &failure);

 private:
  void PrintSale(const QString &number, bool reprint);
  void Print(Receipt receipt, const ReceiptSettings &settings);
  // what names the print in the notice when it worked (nothing after a checkout);
  // failureText takes the reason when it did not.
  void Send(const QStringList &lines, bool openDrawer, const QString &what,
            const QString &failureText);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  int m_timeoutMs = 3000;
  QList<QFutureWatcher<QString> *> m_running;
};

inline const QString ReceiptFailed =
    QStringLiteral("错误：本单已保存，但小票打印失败：%1。可在单据查询中右键“重打小票”。");

}  // namespace receipts
