#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "purchasing/confirm_purchase.h"
#include "purchasing/quick_search.h"
#include "shop_data.h"
#include "store/database.h"
#include "store/value_text.h"

namespace {

// The shop database copied aside, so confirmations do not change the shared cache.
struct ShopCopy {
  QTemporaryDir dir;
  std::unique_ptr<store::Database> db;
  ShopCopy() {
    const QString source = QDir(bench::ShopRunDirectory()).filePath("data1.mdb");
    const QString target = dir.filePath("data1.mdb");
    QFile::copy(source, target);
    QString error;
    db = store::Database::Open(target, &error);
  }
};

}  // namespace

// "确  定" of a 20-line purchase of goods already in stock: header, lines, catalogue and
// stock in one transaction.
static void BM_ConfirmPurchase20Lines(benchmark::State &state) {
  ShopCopy shop;
  const bench::ShopScale scale;
  const store::Rows goods = shop.db->Query(QStringLiteral(
      "SELECT \"条码\",\"商品名称\",\"进价\",\"售价\" FROM \"库存表\" WHERE rowid % 4999 = 7 LIMIT 20"));
  purchasing::PurchaseDocument document;
  document.supplier = QStringLiteral("鲜丰食品");
  for (const store::Row &g : goods) {
    purchasing::PurchaseLine line(purchasing::PurchaseColumnCount);
    line[purchasing::BarcodeColumn] = g.value(0);
    line[purchasing::NameColumn] = g.value(1);
    line[purchasing::PriceColumn] = g.value(2);
    line[purchasing::RetailColumn] = g.value(3);
    line[purchasing::QuantityColumn] = QStringLiteral("12");
    line[purchasing::LineTotalColumn] =
        store::NumberText(store::RoundTo(store::ReadAmount(g.value(2)) * 12.0, 2));
    document.lines.append(line);
  }
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    document.autoNumber = QStringLiteral("bench%1").arg(++serial);
    document.manualNumber = QStringLiteral("M%1").arg(serial);
    QString message = purchasing::CheckPurchase(*shop.db, document, moment);
    if (message.isEmpty()) message = purchasing::StorePurchase(*shop.db, document, moment);
    if (!message.isEmpty()) state.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(BM_ConfirmPurchase20Lines)->Unit(benchmark::kMillisecond);

// One keystroke in the name box of the purchase form: the quick search of the catalogue.
static void BM_QuickSearchKeystroke(benchmark::State &state) {
  const QStringList texts = {QStringLiteral("奶"), QStringLiteral("（新）"), QStringLiteral("不存在的名字")};
  const QString text = texts.value(int(state.range(0)));
  QString error;
  auto db = store::Database::Open(QDir(bench::ShopRunDirectory()).filePath("data1.mdb"), &error);
  for (auto _ : state) benchmark::DoNotOptimize(purchasing::QuickSearch(*db, text));
  state.SetLabel(text.toStdString());
}
// A common word (the list fills up at once), a rare one and one that matches nothing (the
// whole catalogue is read).
BENCHMARK(BM_QuickSearchKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
