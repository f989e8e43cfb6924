#include "offline/offline_start.h"

#include <QDir>
#include <QUrl>

#include "offline/counter_copy.h"
#include "offline/sale_queue.h"
#include "store/ini_file.h"

namespace offline {

namespace {
// Long enough for a server on the shop's network that is up to answer.
constexpr int AskSeconds = 3;

// user@host:port/database, as the connection would name it, never with its password.
QString ServerDescription(const QString &uri) {
  const QUrl url(uri);
  QString address = url.host() + QLatin1Char(':') + QString::number(url.port(5432)) + url.path();
  if (!url.userName().isEmpty()) address = url.userName() + QLatin1Char('@') + address;
  return QStringLiteral("PostgreSQL ") + address;
}
}  // namespace

bool OfflineSellingOn(const QString &configPath) {
  return store::ReadIni(configPath, OfflineSection, OfflineOnKey, QStringLiteral("是")).trimmed() !=
         QStringLiteral("否");
}

void RememberShop(const store::Shop &shop, const QString &shopId) {
  shop.WriteConfig(OfflineSection, ShopIdKey, shopId);
  shop.WriteConfig(OfflineSection, TillIdKey, QString::number(shop.tillId));
}

std::unique_ptr<store::OfflineSwitch> StartWithoutServer(const QString &runDirectory,
                                                         const QString &uri, int *tillId,
                                                         QString *why) {
  const QDir run(runDirectory);
  const QString config = run.filePath(QStringLiteral("config.ini"));
  why->clear();
  if (!OfflineSellingOn(config)) {
    *why = QStringLiteral("本机没有启用离线销售");
    return nullptr;
  }
  bool known = false;
  const int number = store::ReadIni(config, OfflineSection, TillIdKey).toInt(&known);
  if (!known || number < 1 || store::ReadIni(config, OfflineSection, ShopIdKey).isEmpty()) {
    *why = QStringLiteral("本机还没有连上过服务器，没有离线副本");
    return nullptr;
  }
  // A server that answers refused for another reason (a password, another program's
  // database): selling offline would only hide that.
  if (ServerAnswers(uri, AskSeconds)) return nullptr;
  std::unique_ptr<store::Database> view =
      OpenCounterView(run.filePath(CopyFileName), run.filePath(QueueFileName), why);
  if (!view) return nullptr;
  *tillId = number;
  return std::make_unique<store::OfflineSwitch>(uri, ServerDescription(uri), std::move(view));
}

}  // namespace offline
