/*
 * Compares epoch seconds of fixed local times before and after app::KeepLocalTimeZone; TZ belongs
 * to the whole process, so each test sets or clears it first.
 */
#include <QtTest>
#include <ctime>

#include "app/local_time_zone.h"

// The time zone named once must be the zone the program read before, and a zone the user set
// must stay.
class LocalTimeZoneTest : public QObject {
  Q_OBJECT
 private slots:
  void unsetZoneBecomesTheSystemZoneUnchanged() {
    qunsetenv("TZ");
    tzset();
    // Winter and summer dates cover both offsets of a zone with daylight saving. On 29 March 2026,
    // 02:30 does not exist where clocks skip from 02:00 to 03:00, so that case is compared too.
    const QList<QDateTime> moments = {QDateTime(QDate(2026, 1, 15), QTime(9, 30)),
                                      QDateTime(QDate(2026, 7, 15), QTime(23, 59, 59)),
                                      QDateTime(QDate(2026, 3, 29), QTime(2, 30))};
    QList<qint64> before;
    for (const QDateTime &moment : moments) before.append(moment.toSecsSinceEpoch());
    app::KeepLocalTimeZone();
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    for (qsizetype i = 0; i < moments.size(); ++i) {
      const QDateTime again(moments[i].date(), moments[i].time());
      QCOMPARE(again.toSecsSinceEpoch(), before[i]);
    }
  }

  void zoneSetByTheUserStays() {
    qputenv("TZ", "Asia/Shanghai");
    app::KeepLocalTimeZone();
    QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Shanghai"));
  }
};

QTEST_GUILESS_MAIN(LocalTimeZoneTest)
#include "tst_local_time_zone.moc"
