/*
 * Gives the current time, or the pinned moment while that is valid; the mutex lets threads read
 * and pin at once.
 */
#include "store/clock.h"

#include <atomic>
#include <mutex>

namespace store {

namespace {
std::mutex pinMutex;
QDateTime pinned;
}  // namespace

QDateTime Now() {
  std::lock_guard lock(pinMutex);
  return pinned.isValid() ? pinned : QDateTime::currentDateTime();
}

void PinClockForTesting(const QDateTime &moment) {
  std::lock_guard lock(pinMutex);
  pinned = moment;
}

}  // namespace store
