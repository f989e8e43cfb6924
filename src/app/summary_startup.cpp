/*
 * Checks first whether the summaries need making, so the progress window appears only when there
 * is work. The rebuild runs on the calling thread, and the window stays painted because the
 * progress callback lets events run.
 */
#include "app/summary_startup.h"

#include <QApplication>
#include <QProgressDialog>

#include "store/database.h"
#include "summaries/summary_rebuild.h"

namespace app {

QString RebuildSummariesIfNeeded(store::Database &db, QWidget *parent) {
  try {
    if (!summaries::SummariesNeedRebuild(db)) return {};
  } catch (const store::DbError &e) {
    return QStringLiteral("错误：") + e.message();
  }
  QProgressDialog progress(QStringLiteral("正在整理销售与进货汇总，请稍候……"), QString(), 0, 100, parent);
  progress.setObjectName(QStringLiteral("重建汇总"));
  progress.setWindowTitle(QStringLiteral("整理汇总"));
  progress.setCancelButton(nullptr);
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  // Auto-close would hide the window at 100, which the callback can report before RebuildSummaries
  // has returned.
  progress.setAutoClose(false);
  progress.setValue(0);
  progress.show();
  QApplication::processEvents();
  const QString error = summaries::RebuildSummaries(db, [&](qint64 done, qint64 total) {
    // A total of 0 shows 100 and avoids dividing by zero; 50 of 200 shows 25.
    progress.setValue(total > 0 ? int(done * 100 / total) : 100);
    QApplication::processEvents();
  });
  progress.close();
  if (!error.isEmpty()) return QStringLiteral("错误：汇总整理失败：") + error;
  return {};
}

}  // namespace app
