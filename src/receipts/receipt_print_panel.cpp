/*
 * Lays out sales, cash-ups and row reports as text lines and prints each on a worker thread. The
 * print methods all end in Send, which reads the printer settings, picks the system printer or the
 * ESC/POS route and starts one job. A watcher brings the job's result back to the panel's thread,
 * where it becomes a status bar text and the PrintFinished signal. The list of running watchers,
 * the status bar and the shop are used on the panel's thread; jobs work on copies.
 */
#include "receipts/receipt_print_panel.h"

#include <QtConcurrent/QtConcurrentRun>

#include "operators/action_records.h"
#include "operators/rights_panel.h"
#include "receipts/escpos.h"
#include "receipts/printer_replies.h"
#include "receipts/printer_send.h"
#include "receipts/receipt.h"
#include "receipts/receipt_layout.h"
#include "receipts/receipt_options.h"
#include "receipts/receipt_picture_view.h"
#include "store/clock.h"

namespace receipts {

ReceiptPrintPanel::ReceiptPrintPanel(ui::MainForm &form, store::Shop &shop,
                                     const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {}

// An ESC/POS job holds this panel's pointer, so the wait has to come before any member is
// destroyed.
ReceiptPrintPanel::~ReceiptPrintPanel() { WaitForPrints(); }

bool ReceiptPrintPanel::Printing() const { return !m_running.isEmpty(); }

// Blocks until the workers are done, but their finished handlers still need the event loop. Until
// those have run, m_running keeps its entries and Printing() stays true.
void ReceiptPrintPanel::WaitForPrints() {
  for (QFutureWatcher<QString> *watcher : m_running) watcher->waitForFinished();
}

void ReceiptPrintPanel::PrintStoredSale(const QString &number, const sales::Sale &sale) {
  const ReceiptSettings settings = ReadReceiptSettings(m_shop);
  if (!settings.printReceipts) return;
  // Stays empty both when the read throws and when no sale is found; either way the checked-out
  // sale is printed instead.
  std::optional<Receipt> receipt;
  try {
    receipt = ReceiptForStoredSale(m_shop.db, number);
  } catch (const store::DbError &) {
    // The sale is stored and the checkout said so; a read failing now changes neither.
  }
  Print(receipt ? *receipt : ReceiptForCheckedOutSale(sale, number), settings);
}

void ReceiptPrintPanel::ReprintSale(const QString &number) {
  if (operators::RefusedWithout(m_session, operators::Right::ReprintReceipts, m_form.statusBar)) {
    return;
  }
  PrintSale(number, true);
}

void ReceiptPrintPanel::PrintSale(const QString &number, bool reprint) {
  const ReceiptSettings settings = ReadReceiptSettings(m_shop);
  std::optional<Receipt> receipt;
  try {
    receipt = ReceiptForStoredSale(m_shop.db, number, reprint);
  } catch (const store::DbError &e) {
    m_form.statusBar->setText(ReceiptFailed.arg(e.message()));
    return;
  }
  if (!receipt) {
    m_form.statusBar->setText(QStringLiteral("错误：没有找到单号为%1的销售单。").arg(number));
    return;
  }
  // A second receipt of a sale is paper a customer could bring back: the owner reads who
  // printed it. Unrecorded, it is not printed.
  if (reprint) {
    // Recorded only after the receipt was found, so an unknown number leaves no record. The record
    // stays even if the printer then fails.
    try {
      operators::RecordAction(m_shop.db, {store::Now(), m_session.OperatorName(), QString(),
                                          QStringLiteral("重打小票"), number, QString()});
    } catch (const store::DbError &e) {
      m_form.statusBar->setText(QStringLiteral("错误：小票重打失败：%1。").arg(e.message()));
      return;
    }
  }
  Print(*receipt, settings);
}

void ReceiptPrintPanel::Print(Receipt receipt, const ReceiptSettings &settings) {
  Send(ReceiptLines(receipt, settings), OpensDrawer(receipt),
       receipt.reprint ? QStringLiteral("重打小票") : QString(),
       receipt.reprint ? QStringLiteral("错误：小票重打失败：%1。") : ReceiptFailed);
}

void ReceiptPrintPanel::PrintCashUp(const payments::CashUp &cashUp) {
  Send(CashUpLines(cashUp, ReadReceiptSettings(m_shop)), false, QStringLiteral("日结单"),
       QStringLiteral("错误：日结单打印失败：%1。"));
}

void ReceiptPrintPanel::PrintRows(const QString &title, const store::Rows &rows) {
  // The title goes in first and the second "%1" is appended afterwards, because one arg call would
  // fill both places. "交班单" gives "错误：交班单打印失败：%1。", with room left for Send's reason.
  Send(RowLines(title, rows, ReadReceiptSettings(m_shop)), false, title,
       QStringLiteral("错误：%1打印失败：").arg(title) + QStringLiteral("%1。"));
}

void ReceiptPrintPanel::Send(const QStringList &lines, bool openDrawer, const QString &what,
                             const QString &failureText) {
  const ReceiptSettings settings = ReadReceiptSettings(m_shop);
  QFuture<QString> job;
  if (settings.kind == PrinterKind::System) {
    job = QtConcurrent::run([lines, settings] {
      return PrintOnSystemPrinter(settings.systemPrinter, lines, settings.paperWidth);
    });
  } else {
    QString problem;
    const std::optional<PrinterAddress> address =
        ParsePrinterAddress(settings.printerAddress, &problem);
    if (!address) {
      const QString failure = settings.printerAddress.trimmed().isEmpty()
                                  ? QStringLiteral("没有设置小票打印机")
                                  : problem;
      m_form.statusBar->setText(failureText.arg(failure));
      // No job is started here, so the signal comes before Send returns, unlike the other
      // outcomes.
      emit PrintFinished(failure);
      return;
    }
    const QByteArray document = EscPosDocument(lines, openDrawer);
    const int timeout = m_timeoutMs;
    const QString printer = settings.printerAddress.trimmed();
    // Worked out before the job starts, so the worker needs no access to m_shop.
    const std::optional<bool> ask =
        WhetherToAsk(settings.statusReplies, FoundAnswering(m_shop, printer));
    job = QtConcurrent::run([this, address, document, timeout, ask, printer] {
      std::optional<bool> answered;
      const QString failure = SendToPrinter(*address, document, timeout, EscPosDialect(), ask,
                                            &answered);
      // Kept for the next print, from the window's thread.
      if (answered) {
        // Queued to the panel's thread, and only when the send found out whether the printer
        // answers.
        QMetaObject::invokeMethod(this, [this, printer, answers = *answered] {
          RememberAnswering(m_shop, printer, answers);
        });
      }
      return failure;
    });
  }
  auto *watcher = new QFutureWatcher<QString>(this);
  m_running.append(watcher);
  // Connected before setFuture, so that even a job that is already done is reported.
  connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, what, failureText] {
    // Taken off the list before PrintFinished, so a listener that asks Printing() no longer counts
    // this print. The watcher is the signal's sender, hence deleteLater rather than delete.
    m_running.removeOne(watcher);
    watcher->deleteLater();
    const QString failure = watcher->result();
    if (!failure.isEmpty()) {
      m_form.statusBar->setText(failureText.arg(failure));
    } else if (!what.isEmpty()) {
      m_form.statusBar->setText(QStringLiteral("提示：%1已打印。").arg(what));
    }
    emit PrintFinished(failure);
  });
  watcher->setFuture(job);
}

}  // namespace receipts
