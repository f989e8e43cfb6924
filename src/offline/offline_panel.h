#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "offline/offline_start.h"
#include "offline/sale_queue.h"
#include "operators/session.h"
#include "sales/sales_panel.h"
#include "store/offline_switch.h"
#include "store/server_limits.h"
#include "store/shop.h"
#include "ui/main_form.h"

// Selling on while the server is away. While it answers, the counter's copy is kept fresh
// in the background. When a statement finds the server gone, the till goes offline: a banner
// says so, the counter reads its copy, checkouts go into the offline queue, and everything
// but selling, holding and recalling is refused. The server is asked every few seconds; once
// it answers, the queue is uploaded in order, a sale per turn of the event loop so the
// cashier sells on meanwhile, the held sales changed offline follow, and the till is online.
namespace offline {

class OfflinePanel : public QObject {
  Q_OBJECT
 public:
  // connectServer makes the server connection of a till that started without one (why not
  // in *reason); it runs on a thread of its own.
  using ServerConnector = std::function<std::unique_ptr<store::Database>(QString *reason)>;
  OfflinePanel(ui::MainForm &form, store::Shop &shop, operators::Session &session,
               store::OfflineSwitch &db, sales::SalesPanel &sales, ServerConnector connectServer,
               QObject *parent = nullptr);
  ~OfflinePanel() override;

  // Opens the queue and arms the switch; the empty text, or what the start-up line should
  // say (a queue that cannot be used, sales of an earlier run still to upload).
  QString Start();
  bool Offline() const { return m_db.Offline(); }
  // Sales waiting in the queue (0 without a usable queue).
  qint64 Pending() const;

 signals:
  void OfflineChanged(bool offline);
  // The banner's text or visibility changed: the status row is laid out again.
  void BannerChanged();

 private:
  // The checkout's store while this panel is on: the server, or the queue.
  QString StoreSale(const sales::Sale &sale, QString *storedNumber);
  QString QueueSale(const sales::Sale &sale, QString *storedNumber);
  QString NextNumber(const QDateTime &moment);
  std::unique_ptr<store::Database> OpenView(QString *error);
  // The server's link is down: offline now (once). False, with why in *whyNot, when the till
  // cannot sell offline; the failed work's own message says the rest.
  bool EnterOffline(QString *whyNot = nullptr);
  void EnterOfflineLater();
  void ProbeServer();
  void StartUpload();
  void UploadStep();
  void FinishUpload();
  void StopUpload(const QString &problem);
  void StartCopyRefresh();
  void CopyRefreshed(const QString &error);
  void ShowBanner();
  void SetStatus(const QString &text);
  bool ServerLinkDown() const;

  ui::MainForm &m_form;
  store::Shop &m_shop;
  operators::Session &m_session;
  store::OfflineSwitch &m_db;
  sales::SalesPanel &m_sales;
  store::ServerLimits m_limits;
  ServerConnector m_connect;
  std::unique_ptr<SaleQueue> m_queue;
  QString m_queueProblem;
  QString m_copyPath;
  QString m_queuePath;
  QTimer m_probeTimer;
  QTimer m_refreshTimer;
  std::thread m_probe;
  std::thread m_refresh;
  std::atomic<bool> m_probing{false};
  std::atomic<bool> m_refreshing{false};
  std::atomic<bool> m_stopping{false};
  bool m_uploading = false;
  bool m_enteringLater = false;
  // The number the last checkout went into the queue under.
  QString m_queuedNumber;
  // What this upload did, for the notice at its end.
  int m_uploaded = 0;
  QStringList m_belowZero;
  QStringList m_flags;
};


}  // namespace offline
