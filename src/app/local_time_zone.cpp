/*
 * Fixes TZ to the system's zone file unless the environment already sets one.
 */
#include "app/local_time_zone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace app {

void KeepLocalTimeZone() {
  if (qEnvironmentVariableIsSet("TZ")) return;
  qputenv("TZ", ":/etc/localtime");
  tzset();
}

}  // namespace app
