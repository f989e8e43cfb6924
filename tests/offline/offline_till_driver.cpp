// A till selling while its server is away, or uploading what it sold once the server is back,
// reduced to the queue and the upload: the kill tests start it, kill it at a random moment and
// read from what it wrote how far it got. Every line goes out unbuffered the moment it is
// true, so a line on the test's side is a promise the till made before it died.
//
//   offline_till_driver sell QUEUE SHOP TILL SEED [COUNT]
//     queues cash sales of the test shop (offline_till_helper.h), COUNT of them or until
//     killed: "queuing NUMBER LINES" before Queue, "queued NUMBER" once it said the sale
//     is stored for good.
//   offline_till_driver upload QUEUE SHOP TILL SERVER [HOLD]
//     uploads the queue in order onto the server: "uploading SERIAL NUMBER KEY" before,
//     "stored NUMBER STORED" once the queue knows it is on the server. With HOLD (n) it
//     says "uploaded NUMBER" as soon as the server has stored its n-th sale and waits ten
//     seconds before it tells the queue: the moment a till dies with a sale on the server
//     that its queue still holds, made wide enough for the test to kill it there every time.
// Both begin with "ready" and end with "done"; a failure is written as "failed WHY" and ends
// the driver with 1.
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QThread>

#include "offline/sale_queue.h"
#include "offline/sale_upload.h"
#include "offline_till_helper.h"
#include "store/clock.h"

namespace {

void Say(const QString &line) {
  const QByteArray text = line.toUtf8() + '\n';
  qsizetype written = 0;
  while (written < text.size()) {
    const ssize_t n =
        ::write(STDOUT_FILENO, text.constData() + written, size_t(text.size() - written));
    if (n <= 0) return;
    written += n;
  }
}

int Failed(const QString &why) {
  Say(QStringLiteral("failed ") + why.simplified());
  return 1;
}

int Sell(offline::SaleQueue &queue, int tillId, quint32 seed, qint64 count) {
  QRandomGenerator rng(seed);
  Say(QStringLiteral("ready"));
  for (qint64 n = 0; count <= 0 || n < count; ++n) {
    const QDateTime moment = store::Now();
    sales::Sale sale = offline_till::RandomSale(rng, moment, tillId);
    sale.number = queue.NextNumber(moment);
    Say(QStringLiteral("queuing %1 %2").arg(sale.number, offline_till::LinesWord(sale)));
    QString number;
    const QString failure = queue.Queue(sale, &number);
    if (!failure.isEmpty()) return Failed(failure);
    Say(QStringLiteral("queued ") + number);
  }
  Say(QStringLiteral("done"));
  return 0;
}

int Upload(offline::SaleQueue &queue, const QString &serverUri, int hold) {
  QString error;
  auto server = store::Database::Connect(serverUri, &error);
  if (!server) return Failed(error);
  Say(QStringLiteral("ready"));
  try {
    while (const std::optional<offline::QueuedSale> first = queue.First()) {
      Say(QStringLiteral("uploading %1 %2 %3")
              .arg(first->serial)
              .arg(first->offlineNumber, first->key));
      const offline::UploadOutcome outcome = offline::UploadSale(*server, *first);
      if (!outcome.error.isEmpty()) return Failed(outcome.error);
      if (--hold == 0) {
        Say(QStringLiteral("uploaded ") + first->offlineNumber);
        QThread::sleep(10);
      }
      const QString marked = queue.MarkUploaded(first->serial, outcome.storedNumber);
      if (!marked.isEmpty()) return Failed(marked);
      Say(QStringLiteral("stored %1 %2").arg(first->offlineNumber, outcome.storedNumber));
    }
  } catch (const store::DbError &e) {
    return Failed(e.message());
  }
  Say(QStringLiteral("done"));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() < 6) return Failed(QStringLiteral("usage: sell|upload QUEUE SHOP TILL ..."));
  const QString &mode = arguments[1];
  const int tillId = arguments[4].toInt();
  QString error;
  auto queue = offline::SaleQueue::Open(arguments[2], arguments[3], tillId, &error);
  if (!queue) return Failed(error);
  if (mode == QLatin1String("sell")) {
    return Sell(*queue, tillId, arguments[5].toUInt(),
                arguments.size() > 6 ? arguments[6].toLongLong() : 0);
  }
  if (mode == QLatin1String("upload")) {
    return Upload(*queue, arguments[5], arguments.size() > 6 ? arguments[6].toInt() : 0);
  }
  return Failed(QStringLiteral("no such mode: ") + mode);
}
