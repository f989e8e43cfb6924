#include "store/server_ping.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace store {

namespace {

// The ping's answer, shared by the caller and the thread that asks: a caller that stops
// waiting leaves it to the thread, which ends by itself within its own time-out.
struct PingAnswer {
  std::mutex mutex;
  std::condition_variable told;
  bool done = false;
  bool answers = false;
};

}  // namespace

bool ServerAnswersPing(const QString &uri, int seconds) {
  const int limit = qMax(2, seconds);
  auto answer = std::make_shared<PingAnswer>();
  const QByteArray location = uri.toUtf8();
  const QByteArray timeout = QByteArray::number(limit);
  // libpq's time-out holds for each address it tries, and not for looking the name up: the
  // ping runs on a thread of its own, and the caller waits for it only so long.
  std::thread([answer, location, timeout] {
    // Keywords after dbname override what its URI says.
    const char *keywords[] = {"fallback_application_name", "dbname", "connect_timeout", nullptr};
    const char *values[] = {"kassimo", location.constData(), timeout.constData(), nullptr};
    const bool answers = PQpingParams(keywords, values, 1) == PQPING_OK;
    const std::lock_guard<std::mutex> lock(answer->mutex);
    answer->done = true;
    answer->answers = answers;
    answer->told.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(answer->mutex);
  answer->told.wait_for(lock, std::chrono::seconds(limit), [&answer] { return answer->done; });
  return answer->done && answer->answers;
}

}  // namespace store
