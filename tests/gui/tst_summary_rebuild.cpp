#include <QProgressDialog>
#include <QTimer>

#include "charts/bar_values.h"
#include "charts/summary_bar_values.h"
#include "gui_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "summaries/summary_rebuild.h"

// A shop last written by a program that kept no summaries: the next start makes them, with a
// progress window while it reads the documents, and the charts then show the documents.
class SummaryRebuildWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpRebuildsMissingSummariesWithAProgressWindow() {
    GuiHarness h;
    h.Start();
    store::Database &db = h.Db();
    const int year = store::Now().date().year();
    for (int k = 0; k < 30; ++k) {
      const QString number = QStringLiteral("%1030410%2").arg(year).arg(k, 4, 10, QLatin1Char('0'));
      db.Exec(QStringLiteral("INSERT INTO %1 (\"自动单号\", \"总金额\", \"录入时间\") VALUES (?1, '10', ?2)")
                  .arg(store::Quoted(store::YearTableName(year, store::SalesSuffix))),
              {number, QStringLiteral("%1年3月4日10时5分").arg(year)});
    }
    h.Close();

    // The window is looked for while start-up is still reading.
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("重建汇总") && top->isVisible() &&
            qobject_cast<QProgressDialog *>(top) != nullptr) {
          shown = true;
        }
      }
    });
    watch.start(0);
    h.Start();
    watch.stop();
    QVERIFY(shown);
    QVERIFY(!summaries::SummariesNeedRebuild(h.Db()));
    const charts::SaleHeaderBars bars =
        charts::ReadSummarySaleHeaderBars(h.Db(), charts::TimeSpan::Year, QDate(year, 1, 1));
    QCOMPARE(bars.counts[2], 30);
    QCOMPARE(bars.amounts[2], 300.0);
    // Nothing is left standing over the window once it is up.
    for (QWidget *top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("重建汇总")) QVERIFY(!top->isVisible());
    }
  }
};

QTEST_MAIN(SummaryRebuildWindowTest)
#include "tst_summary_rebuild.moc"
