/*
 * Builds a demo shop in a directory that has none and reports on the terminal. The directory is
 * checked, prepared, locked and checked again before the database is created and filled. Failures
 * go to stderr with exit code 1, progress and the closing summary to stdout. The lock is held
 * until the command returns.
 */
#include "app/demo_command.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>

#include "app/demo_shop.h"
#include "app/run_directory.h"
#include "store/clock.h"
#include "store/schema.h"

namespace app {

namespace {

// Flushed line by line, so progress shows while the shop is still being filled, even when the
// output is a pipe.
void Print(std::FILE *stream, const QString &text) {
  std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stream);
  std::fflush(stream);
}

// Either file alone is enough to count as a shop.
bool HoldsShop(const QString &directory) {
  const QDir dir(directory);
  return QFileInfo::exists(dir.filePath(QStringLiteral("data1.mdb"))) ||
         QFileInfo::exists(dir.filePath(QStringLiteral("config.ini")));
}

}  // namespace

int RunDemoCommand(const QString &directory) {
  // Asked before the directory is prepared, so a refusal changes nothing in it.
  if (HoldsShop(directory)) {
    Print(stderr, DemoRefusedText.arg(QDir::toNativeSeparators(directory)));
    return 1;
  }
  QString error;
  const QString runDirectory = PrepareRunDirectory(directory, &error);
  if (runDirectory.isEmpty()) {
    Print(stderr, QStringLiteral("错误：") + error);
    return 1;
  }
  // A program started on the directory meanwhile would find half a shop.
  QLockFile lock(QDir(runDirectory).filePath(QStringLiteral(".kassimo.lock")));
  // With 0 the age of a lock never makes it stale, so a program that has been running for hours
  // keeps its directory.
  lock.setStaleLockTime(0);
  // Does not wait for the lock. The second look is needed because a shop may have been created
  // between the first check and the lock.
  if (!lock.tryLock(0) || HoldsShop(runDirectory)) {
    Print(stderr, DemoRefusedText.arg(QDir::toNativeSeparators(runDirectory)));
    return 1;
  }
  const QString path = QDir(runDirectory).filePath(QStringLiteral("data1.mdb"));
  // One moment serves the tables' year and the whole filling, so passing midnight cannot split
  // them.
  const QDateTime now = store::Now();
  auto db = store::Database::Open(path, &error);
  if (db) {
    try {
      store::CreateTables(*db, now.date().year());
    } catch (const store::DbError &e) {
      error = e.message();
      // Dropping the database sends a failed table creation through the same message as a failed
      // open.
      db.reset();
    }
  }
  if (!db) {
    Print(stderr, QStringLiteral("错误：无法创建数据库文件 %1：%2")
                      .arg(QDir::toNativeSeparators(path), error));
    return 1;
  }
  Print(stdout, QStringLiteral("正在生成演示商店：%1").arg(QDir::toNativeSeparators(runDirectory)));
  DemoShopSize size;
  error = FillDemoShop(
      *db, now, [](const QString &step) { Print(stdout, QStringLiteral("  ") + step); }, &size);
  // The partial data1.mdb stays behind, and a second run on the directory would be refused because
  // of it; hence the advice to delete it.
  if (!error.isEmpty()) {
    Print(stderr,
          QStringLiteral(
              "错误：演示商店没有生成完整（%1）。目录 %2 中只有一部分数据，可以删除后重试。")
              .arg(error, QDir::toNativeSeparators(runDirectory)));
    return 1;
  }
  // QString::arg fills the lowest marker still open, so the values must stay in the order of their
  // numbers.
  Print(stdout, QStringLiteral("演示商店已生成：%1 种商品、%2 家供货商、%3 张进货单、%4 笔销售"
                               "（收银台收款 %5 笔，%6 笔有折扣）、%7 条备忘录、%8 位会员"
                               "（%9 次充值）、%10 个促销活动、%11 张退货单、%12 张挂单、"
                               "%13 张报损单、%14 张供货商退货单、%15 张盘点单、%16 张采购单。")
                    .arg(size.goods)
                    .arg(size.suppliers)
                    .arg(size.purchases)
                    .arg(size.sales)
                    .arg(size.counterSales)
                    .arg(size.discountedSales)
                    .arg(size.memos)
                    .arg(size.members)
                    .arg(size.topUps)
                    .arg(size.promotions)
                    .arg(size.returns)
                    .arg(size.heldSales)
                    .arg(size.writeOffs)
                    .arg(size.supplierReturns)
                    .arg(size.stockTakes)
                    .arg(size.purchaseOrders));
  Print(stdout,
        QStringLiteral("启动：kassimo --data-dir %1").arg(QDir::toNativeSeparators(runDirectory)));
  return 0;
}

}  // namespace app
