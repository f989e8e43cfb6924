/*
 * Runs the whole copy from the command line: CopyShopFile moves the tables and reports through the
 * show callback, then a separate connection to the server rebuilds the summaries, and the closing
 * line comes last. The order matters, since the summaries are made from the documents just copied.
 * Progress goes to standard output and errors to standard error. A failure in either stage returns
 * 1 before the closing line.
 */
#include "app/shop_copy_command.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <unistd.h>

#include "store/shop_copy.h"
#include "summaries/summary_rebuild.h"
#include "summaries/summary_tables.h"

namespace app {

namespace {

// A terminal gets one line rewritten in place a few times a second; a log or a pipe gets a
// line per table and one every so many records of a large table.
constexpr qint64 LoggedLineEvery = 200000;
constexpr qint64 TerminalRefreshMs = 100;

void Print(std::FILE *stream, const QString &text) {
  std::fputs(text.toUtf8().constData(), stream);
  std::fflush(stream);
}

QString ProgressText(const store::ShopCopyProgress &progress) {
  return QStringLiteral("正在复制数据表“%1”：%2 / %3 条记录")
      .arg(progress.table)
      .arg(progress.done)
      .arg(progress.total);
}

}  // namespace

int RunShopCopy(const QString &runDirectory, const QString &uri) {
  const bool terminal = isatty(fileno(stdout)) == 1;
  QElapsedTimer clock;
  clock.start();
  // Starting one interval in the past lets the first report through at once: at 0 ms, 0 - (-100)
  // is 100, which is not below the limit.
  qint64 lastShown = -TerminalRefreshMs;
  bool lineOpen = false;
  const auto show = [&](const store::ShopCopyProgress &progress) {
    const bool tableDone = progress.done == progress.total;
    if (terminal) {
      // A table's last report skips the time limit, so its line ends on the full count and not on
      // an older one.
      if (!tableDone && clock.elapsed() - lastShown < TerminalRefreshMs) return;
      lastShown = clock.elapsed();
      Print(stdout, QStringLiteral("\r\033[K") + ProgressText(progress));
      lineOpen = true;
      return;
    }
    // The test for done > 0 is needed because 0 % 200000 is also 0 and would log a line before any
    // record is copied. An empty table still gets its line, as 0 equals 0.
    if (tableDone || (progress.done > 0 && progress.done % LoggedLineEvery == 0)) {
      Print(stdout, ProgressText(progress) + QLatin1Char('\n'));
    }
  };
  const QString source = QDir(runDirectory).filePath(QStringLiteral("data1.mdb"));
  // The summaries are not copied but made afresh on the server from the copied documents.
  const store::ShopCopyResult result = store::CopyShopFile(source, uri, show, summaries::IsSummaryTable);
  // The rewritten line has no line end of its own; without this one the next message would run on
  // from it.
  if (lineOpen) Print(stdout, QStringLiteral("\n"));
  if (!result.error.isEmpty()) {
    Print(stderr, QStringLiteral("错误：") + result.error + QLatin1Char('\n'));
    return 1;
  }
  QString error;
  std::unique_ptr<store::Database> server = store::Database::Connect(uri, &error);
  if (server) {
    Print(stdout, QStringLiteral("正在服务器上整理销售与进货汇总……\n"));
    error = summaries::RebuildSummaries(*server, {});
  }
  if (!error.isEmpty()) {
    Print(stderr, QStringLiteral("错误：汇总整理失败：") + error + QLatin1Char('\n'));
    return 1;
  }
  for (const QString &table : result.otherTables) {
    Print(stdout, QStringLiteral("提示：数据表“%1”不是本程序的数据表，已照原样复制（每列为文本）。\n").arg(table));
  }
  // The time includes rebuilding the summaries, as the clock started before both stages.
  Print(stdout, QStringLiteral("复制完成：%1 张数据表、共 %2 条记录已从 %3 复制到 %4（用时 %5 秒）。\n")
                    .arg(result.tables.size())
                    .arg(result.records)
                    .arg(QDir::toNativeSeparators(source), result.target)
                    .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
  return 0;
}

}  // namespace app
