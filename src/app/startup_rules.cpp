/*
 * Four independent helpers for start-up: one cuts a marked text out of a page, one places the main
 * window, one vets the product address and one fetches the notice page. Only the fetch touches the
 * network, and it holds its caller in a local event loop until the reply or the time limit.
 */
#include "app/startup_rules.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace app {

QString TextBetween(const QString &page, QString left, QString right) {
  left.replace(QStringLiteral("#引号"), QStringLiteral("\""));
  right.replace(QStringLiteral("#引号"), QStringLiteral("\""));
  const qsizetype start = page.indexOf(left);
  if (start < 0) return {};
  const qsizetype from = start + left.size();
  // The search starts after the left marker, so a right marker standing earlier in the page, or
  // inside the left one, is not taken.
  const qsizetype end = page.indexOf(right, from);
  if (end < 0) return {};
  return page.mid(from, end - from);
}

QRect StartWindowGeometry(const QSize &screen) {
  int width = static_cast<int>(screen.width() / 1.4);
  int height = static_cast<int>(screen.height() / 1.5);
  // The minimum is applied before centring, so the margins fit the final size. A 1920 by 1080
  // screen gives 1371 by 720 at 274, 180.
  width = qMax(width, MinimumWindowWidth);
  height = qMax(height, MinimumWindowHeight);
  const int left = static_cast<int>((screen.width() - width) * 0.5);
  const int top = static_cast<int>((screen.height() - height) * 0.5);
  return QRect(left, top, width, height);
}

QUrl ProductPageUrl(const QString &setting) {
  const QUrl url(setting.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // An address typed without its scheme parses as a bare path with no host, so it is refused too.
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
    return {};
  }
  return url;
}

QString FetchNoticePage(const QString &address, int timeoutMs) {
  const QUrl url(address);
  if (address.trimmed().isEmpty() || !url.isValid()) return {};
  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs);
  QNetworkReply *reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The transfer time-out counts only silence between bytes; this timer also ends the wait for a
  // page that trickles in.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  QString page;
  // A page still arriving at the limit is dropped whole, not returned cut short.
  if (reply->isFinished() && reply->error() == QNetworkReply::NoError) {
    page = QString::fromUtf8(reply->readAll());
  } else {
    reply->abort();
  }
  reply->deleteLater();
  return page;
}

}  // namespace app
