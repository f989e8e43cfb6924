#include "offline/offline_panel.h"

#include <QDir>

#include "offline/counter_copy.h"
#include "offline/sale_upload.h"
#include "operators/action_records.h"
#include "store/clock.h"
#include "store/postgres_database.h"
#include "store/shop_identity.h"

namespace offline {

namespace {
// How often a till selling offline asks whether its server is back, and how long it waits for
// the answer.
constexpr int ProbeEveryMs = 3000;
constexpr int ProbeSeconds = 3;
// How often the counter's copy is brought up to date while the server answers; the first
// copy is made soon after start-up, so the start itself is not slowed.
constexpr int RefreshEveryMs = 10 * 60 * 1000;
constexpr int FirstRefreshAfterMs = 2000;
// A turn of the upload that finds the server connection in use waits this long.
constexpr int BusyRetryMs = 50;

}  // namespace

OfflinePanel::OfflinePanel(ui::MainForm &form, store::Shop &shop, operators::Session &session,
                           store::OfflineSwitch &db, sales::SalesPanel &sales,
                           ServerConnector connectServer, QObject *parent)
    : QObject(parent),
      m_form(form),
      m_shop(shop),
      m_session(session),
      m_db(db),
      m_sales(sales),
      m_connect(std::move(connectServer)),
      m_copyPath(shop.FilePath(CopyFileName)),
      m_queuePath(shop.FilePath(QueueFileName)) {
  QStringList ignored;
  m_limits = store::ReadServerLimits(shop.ConfigPath(), &ignored);
  m_probeTimer.setInterval(ProbeEveryMs);
  connect(&m_probeTimer, &QTimer::timeout, this, &OfflinePanel::ProbeServer);
  m_refreshTimer.setInterval(RefreshEveryMs);
  connect(&m_refreshTimer, &QTimer::timeout, this, &OfflinePanel::StartCopyRefresh);
  connect(&m_sales, &sales::SalesPanel::SaleStored, this, [this](const QString &number) {
    if (number.isEmpty() || number != m_queuedNumber) return;
    ShowBanner();
    SetStatus(m_form.statusBar->text() +
              QStringLiteral("（离线销售，单号%1，服务器恢复后自动上传）").arg(number));
  });
}

OfflinePanel::~OfflinePanel() {
  m_stopping = true;
  if (m_probe.joinable()) m_probe.join();
  if (m_refresh.joinable()) m_refresh.join();
  m_sales.SetSaleStore({});
}

QString OfflinePanel::Start() {
  QString shopId;
  if (m_db.HasServer()) {
    try {
      shopId = store::ShopIdentity(m_db.Server());
    } catch (const store::DbError &e) {
      m_queueProblem = QStringLiteral("错误：离线销售不可用：读不出本店的编号（%1）。").arg(e.message());
      return m_queueProblem;
    }
    RememberShop(m_shop, shopId);
  } else {
    shopId = m_shop.ReadConfig(OfflineSection, ShopIdKey);
  }
  // Told of a server gone also without a usable queue: the cashier then learns why the till
  // does not sell on.
  m_db.OnServerLost([this](const QString &) { EnterOfflineLater(); });
  m_sales.SetSaleStore({[this](const sales::Sale &sale, QString *stored) { return StoreSale(sale, stored); },
                        [this](const QDateTime &moment) { return NextNumber(moment); }});
  m_queue = SaleQueue::Open(m_queuePath, shopId, m_shop.tillId, &m_queueProblem);
  if (!m_queue) return m_queueProblem;
  m_db.SetFallback([this]() -> std::unique_ptr<store::Database> {
    // Switched off on the settings page since start-up: the read fails as it always did.
    if (!OfflineSellingOn(m_shop)) return nullptr;
    QString error;
    return OpenView(&error);
  });
  QTimer::singleShot(FirstRefreshAfterMs, this, &OfflinePanel::StartCopyRefresh);
  m_refreshTimer.start();
  // Started while the server is away: offline from the first sale.
  if (!m_db.HasServer()) {
    EnterOffline();
    return QString();
  }
  const qint64 pending = Pending();
  if (pending == 0) return QString();
  // Sales an earlier run took offline go up first.
  QTimer::singleShot(0, this, &OfflinePanel::StartUpload);
  return QStringLiteral("提示：上次离线销售的%1单正在上传。").arg(pending);
}

qint64 OfflinePanel::Pending() const {
  if (!m_queue) return 0;
  try {
    return m_queue->Pending();
  } catch (const store::DbError &) {
    return 0;
  }
}

bool OfflinePanel::ServerLinkDown() const {
  if (!m_db.HasServer()) return true;
  const store::PostgresDatabase *server = store::ServerConnection(m_db);
  return server != nullptr && server->LinkDown();
}

std::unique_ptr<store::Database> OfflinePanel::OpenView(QString *error) {
  if (!m_queue) {
    *error = m_queueProblem;
    if (error->startsWith(QStringLiteral("错误："))) error->remove(0, 3);
    return nullptr;
  }
  return OpenCounterView(m_copyPath, m_queuePath, error);
}

QString OfflinePanel::StoreSale(const sales::Sale &sale, QString *storedNumber) {
  if (Offline()) return QueueSale(sale, storedNumber);
  const QString error = sales::StoreSale(m_db, sale, storedNumber);
  // Only a sale the server surely did not keep may go into the queue: one whose COMMIT went
  // unanswered might be stored already, and the cashier is told to look first.
  if (error.isEmpty() || m_db.CommitOutcomeUnknown() || !ServerLinkDown()) return error;
  QString whyNot;
  if (!EnterOffline(&whyNot)) return error + QStringLiteral("（不能离线销售：%1）").arg(whyNot);
  return QueueSale(sale, storedNumber);
}

QString OfflinePanel::QueueSale(const sales::Sale &sale, QString *storedNumber) {
  const QString failure = m_queue->Queue(sale, storedNumber);
  if (failure.isEmpty() && storedNumber != nullptr) m_queuedNumber = *storedNumber;
  return failure;
}

QString OfflinePanel::NextNumber(const QDateTime &moment) {
  if (!Offline() || !m_queue) return QString();
  try {
    return m_queue->NextNumber(moment);
  } catch (const store::DbError &) {
    return QString();
  }
}

void OfflinePanel::EnterOfflineLater() {
  if (m_enteringLater) return;
  m_enteringLater = true;
  QMetaObject::invokeMethod(this, [this] {
    m_enteringLater = false;
    if (!ServerLinkDown() && !Offline()) return;
    QString whyNot;
    // The work that found the server gone has said so; the cashier also learns why the
    // till does not sell on offline.
    if (!EnterOffline(&whyNot) && !whyNot.isEmpty() &&
        m_form.statusBar->text().startsWith(QStringLiteral("错误：")) &&
        !m_form.statusBar->text().contains(QStringLiteral("不能离线销售"))) {
      SetStatus(m_form.statusBar->text() + QStringLiteral("（不能离线销售：%1）").arg(whyNot));
    }
  }, Qt::QueuedConnection);
}

bool OfflinePanel::EnterOffline(QString *whyNot) {
  QString why;
  if (!OfflineSellingOn(m_shop)) {
    why = QStringLiteral("本机没有启用离线销售");
  } else if (!Offline()) {
    std::unique_ptr<store::Database> view = OpenView(&why);
    if (view && !m_db.GoOffline(std::move(view))) why = QStringLiteral("正在保存，请稍后再试");
  }
  if (!Offline()) {
    if (whyNot != nullptr) *whyNot = why;
    return false;
  }
  if (m_session.Offline()) return true;
  m_session.SetOffline(true);
  ShowBanner();
  m_probeTimer.start();
  try {
    m_sales.ShowNextSaleNumber();
  } catch (const store::DbError &) {
  }
  emit OfflineChanged(true);
  return true;
}

void OfflinePanel::ProbeServer() {
  if (m_probing || m_uploading) return;
  if (m_probe.joinable()) m_probe.join();
  m_probing = true;
  const QString uri = m_db.Path();
  // A till that started without its server connects beside the window too: a server that
  // answers the ask and then stalls must not hold the counter for the connection's limit.
  const ServerConnector connectServer = m_db.HasServer() ? ServerConnector() : m_connect;
  m_probe = std::thread([this, uri, connectServer] {
    const bool answers = ServerAnswers(uri, ProbeSeconds);
    auto server = std::make_shared<std::unique_ptr<store::Database>>();
    QString reason;
    if (answers && connectServer) *server = connectServer(&reason);
    QMetaObject::invokeMethod(this, [this, answers, server, reason] {
      m_probing = false;
      if (!answers || !Offline()) return;
      if (!m_db.HasServer()) {
        if (!*server) {
          SetStatus(QStringLiteral("错误：数据库服务器有应答，但连接不上（%1）；本机继续离线销售。").arg(reason));
          return;
        }
        m_db.AttachServer(std::move(*server));
      }
      StartUpload();
    }, Qt::QueuedConnection);
  });
}

void OfflinePanel::StartUpload() {
  if (m_uploading || !m_queue) return;
  m_uploading = true;
  m_uploaded = 0;
  m_belowZero.clear();
  m_flags.clear();
  ShowBanner();
  QTimer::singleShot(0, this, &OfflinePanel::UploadStep);
}

void OfflinePanel::UploadStep() {
  if (!m_uploading) return;
  store::Database &server = m_db.Server();
  if (server.Busy() || server.InTransaction()) {
    QTimer::singleShot(BusyRetryMs, this, &OfflinePanel::UploadStep);
    return;
  }
  std::optional<QueuedSale> next;
  try {
    next = m_queue->First();
  } catch (const store::DbError &e) {
    StopUpload(QStringLiteral("错误：离线队列读不出（%1），未上传的销售仍在队列中。").arg(e.message()));
    return;
  }
  if (!next) {
    FinishUpload();
    return;
  }
  const UploadOutcome outcome = UploadSale(server, *next);
  if (!outcome.error.isEmpty()) {
    m_queue->MarkFailed(next->serial, outcome.error);
    const QString problem = QStringLiteral("错误：离线销售%1上传失败，仍留在队列中：%2")
                                .arg(next->offlineNumber, outcome.error);
    StopUpload(problem);
    return;
  }
  if (const QString failed = m_queue->MarkUploaded(next->serial, outcome.storedNumber); !failed.isEmpty()) {
    // The server has it under its key: the next upload finds it there and stores nothing.
    StopUpload(QStringLiteral("错误：离线销售%1已上传，但本机队列记不下（%2）。").arg(next->offlineNumber, failed));
    return;
  }
  ++m_uploaded;
  for (const QString &goods : outcome.belowZero) {
    if (!m_belowZero.contains(goods)) m_belowZero.append(goods);
  }
  for (const QString &flag : outcome.flags) m_flags.append(next->offlineNumber + QStringLiteral("：") + flag);
  ShowBanner();
  QTimer::singleShot(0, this, &OfflinePanel::UploadStep);
}

void OfflinePanel::StopUpload(const QString &problem) {
  m_uploading = false;
  ShowBanner();
  // A server gone again: back to asking it. A sale that fails for its own reason stays in the
  // queue; the till goes on online and the owner sees the reason.
  if (ServerLinkDown()) {
    if (!Offline()) EnterOffline();
    SetStatus(problem);
    return;
  }
  SetStatus(problem);
  if (Offline()) {
    m_db.GoOnline();
    m_session.SetOffline(false);
    m_probeTimer.stop();
    emit OfflineChanged(false);
  }
  ShowBanner();
}

void OfflinePanel::FinishUpload() {
  store::Database &server = m_db.Server();
  if (const QString failed = UploadHeldChanges(*m_queue, server, m_shop.tillId); !failed.isEmpty()) {
    StopUpload(QStringLiteral("错误：离线时的挂单没有传上服务器（%1），稍后再试。").arg(failed));
    return;
  }
  m_uploading = false;
  const bool wasOffline = Offline();
  m_db.GoOnline();
  m_session.SetOffline(false);
  m_probeTimer.stop();
  ShowBanner();
  QString notice = m_uploaded > 0
                       ? QStringLiteral("提示：数据库服务器已恢复，离线销售%1单已全部上传。").arg(m_uploaded)
                       : QStringLiteral("提示：数据库服务器已恢复。");
  if (!m_belowZero.isEmpty()) {
    notice += QStringLiteral("库存已低于零：%1，请核对。").arg(m_belowZero.join(QStringLiteral("、")));
  }
  if (!m_flags.isEmpty()) notice += QStringLiteral("另有%1单需店主核对（见操作记录）。").arg(m_flags.size());
  if (m_uploaded > 0) {
    try {
      operators::RecordAction(server, {store::Now(), m_session.OperatorName(), QString(),
                                       QStringLiteral("离线销售上传"), QString(),
                                       QStringLiteral("上传%1单；库存低于零：%2")
                                           .arg(m_uploaded)
                                           .arg(m_belowZero.isEmpty() ? QStringLiteral("无")
                                                                      : m_belowZero.join(QStringLiteral("、")))});
    } catch (const store::DbError &) {
      // The sales are stored; only the summary of the upload is missing from the records.
    }
  }
  try {
    m_sales.ShowNextSaleNumber();
  } catch (const store::DbError &) {
  }
  SetStatus(notice);
  if (wasOffline) emit OfflineChanged(false);
  StartCopyRefresh();
}

void OfflinePanel::StartCopyRefresh() {
  if (m_refreshing || Offline() || m_stopping || !m_db.HasServer()) return;
  if (m_refresh.joinable()) m_refresh.join();
  m_refreshing = true;
  const QString uri = m_db.Path();
  const store::ServerLimits limits = m_limits;
  const QString path = m_copyPath;
  m_refresh = std::thread([this, uri, limits, path] {
    QString error;
    try {
      error = RefreshCounterCopy(uri, limits, path, [this](const CopyProgress &) {
        if (m_stopping) throw store::DbError(QStringLiteral("程序正在退出"));
      });
    } catch (const std::exception &e) {
      error = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(this, [this, error] { CopyRefreshed(error); }, Qt::QueuedConnection);
  });
}

void OfflinePanel::CopyRefreshed(const QString &error) {
  m_refreshing = false;
  if (!error.isEmpty() || Offline() || !m_queue) return;
  // The held sales go along, so those held before an outage can be recalled during it.
  store::Database &server = m_db.Server();
  if (server.Busy() || server.InTransaction()) return;
  CopyHeldSales(server, *m_queue, m_shop.tillId);
}

void OfflinePanel::ShowBanner() {
  QLabel *banner = m_form.offlineBanner;
  const qint64 pending = Pending();
  QString text;
  if (m_uploading) {
    text = QStringLiteral("正在上传离线销售：还剩 %1 单").arg(pending);
  } else if (Offline()) {
    text = QStringLiteral("离线销售中：%1 单待上传").arg(pending);
  } else if (pending > 0) {
    text = QStringLiteral("离线销售 %1 单待上传").arg(pending);
  }
  banner->setText(text);
  banner->setVisible(!text.isEmpty());
  emit BannerChanged();
}

void OfflinePanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

}  // namespace offline
