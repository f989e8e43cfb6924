#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "purchasing/confirm_purchase.h"
#include "purchasing/quick_search.h"
#include "shop_fixtures.h"

// "确  定" of a 20-line purchase of goods already in stock: header, lines, catalogue and
// stock in one transaction.
static void BM_ConfirmPurchase20Lines(benchmark::State &state) {
  QTemporaryDir copy;
  auto db = bench::OpenShopAt({}, &copy);
  const bench::ShopScale scale;
  purchasing::PurchaseDocument document = bench::TwentyLinePurchase(*db);
  const QDateTime moment(QDate(scale.year, 6, 1), QTime(10, 0));
  int serial = 0;
  for (auto _ : state) {
    document.autoNumber = QStringLiteral("bench%1").arg(++serial);
    document.manualNumber = QStringLiteral("M%1").arg(serial);
    QString message = purchasing::CheckPurchase(*db, document, moment);
    if (message.isEmpty()) message = purchasing::StorePurchase(*db, document, moment);
    if (!message.isEmpty()) state.SkipWithError(message.toStdString().c_str());
  }
}
BENCHMARK(BM_ConfirmPurchase20Lines)->Unit(benchmark::kMillisecond);

// One keystroke in the name box of the purchase form: the quick search of the catalogue.
static void BM_QuickSearchKeystroke(benchmark::State &state) {
  const QStringList texts = {QStringLiteral("奶"), QStringLiteral("（新）"), QStringLiteral("不存在的名字")};
  const QString text = texts.value(int(state.range(0)));
  auto db = bench::OpenShopAt({});
  for (auto _ : state) benchmark::DoNotOptimize(purchasing::QuickSearch(*db, text));
  state.SetLabel(text.toStdString());
}
// A common word (the list fills up at once), a rare one and one that matches nothing (the
// whole catalogue is read).
BENCHMARK(BM_QuickSearchKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
