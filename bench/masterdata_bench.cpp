#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "app/list_sorting.h"
#include "masterdata/goods_panel.h"
#include "shop_data.h"
#include "store/database.h"
#include "ui/lazy_pages.h"
#include "ui/main_form.h"

namespace {

QApplication &Application() {
  static int argc = 1;
  static char name[] = "kassimo_bench";
  static char *argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication *application =
      qobject_cast<QApplication *>(QCoreApplication::instance()) ?: new QApplication(argc, argv);
  return *application;
}

// The main window's form on the shop-scale database, with the goods panel.
struct GoodsPage {
  QApplication &application = Application();  // before any widget
  std::unique_ptr<store::Database> db;
  std::unique_ptr<store::Shop> shop;
  QWidget window;
  ui::MainForm form;
  operators::Session session;  // a shop without accounts
  std::unique_ptr<masterdata::GoodsPanel> panel;

  explicit GoodsPage(const bench::ShopScale &scale = {}) {
    const QString directory = bench::ShopRunDirectory(scale);
    QString error;
    db = store::Database::Open(QDir(directory).filePath("data1.mdb"), &error, false);
    if (!db) qFatal("no bench database: %s", qPrintable(error));
    shop = std::make_unique<store::Shop>(store::Shop{*db, directory});
    ui::BuildMainForm(&window, form);
    // Pages are built on first show; the rows below reach into the stock page as well.
    form.lazyPages->EnsureAll();
    window.resize(1280, 800);
    form.contentPages->setCurrentIndex(ui::GoodsPageIndex);
    window.show();
    panel = std::make_unique<masterdata::GoodsPanel>(form, *shop, session);
  }
};

}  // namespace

// The ribbon's "商品增补" on 100,000 catalogue records: the form in add mode, the whole
// catalogue listed and painted.
static void OpenGoodsPage(benchmark::State &state, const bench::ShopScale &scale) {
  GoodsPage page(scale);
  for (auto _ : state) {
    page.panel->EnterAddMode();
    page.panel->LoadGoodsCatalogue(page.form.goods.goodsList);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(page.form.goods.goodsList->RowCount());
  }
  state.counters["rows"] = page.form.goods.goodsList->RowCount();
}
static void BM_OpenGoodsPage(benchmark::State &state) { OpenGoodsPage(state, {}); }
static void BM_OpenGoodsPage_Supermarket(benchmark::State &state) {
  OpenGoodsPage(state, bench::SupermarketShop());
}
BENCHMARK(BM_OpenGoodsPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGoodsPage_Supermarket)->Unit(benchmark::kMillisecond);

// A click on a column title of the listed catalogue, from table order each time:
// 2 = barcode, 3 = name (Chinese, many equal names), 0 = category.
static void SortGoodsList(benchmark::State &state, const bench::ShopScale &scale, int column) {
  GoodsPage page(scale);
  ui::ListView *list = page.form.goods.goodsList;
  page.panel->LoadGoodsCatalogue(list);
  const QList<QStringList> tableOrder = list->Model()->Rows();
  for (auto _ : state) {
    state.PauseTiming();
    list->Model()->SetRows(tableOrder);
    list->SelectRow(50000);
    state.ResumeTiming();
    app::SortListByColumn(list, column, app::SortKeyKind::Text);
  }
  state.counters["rows"] = list->RowCount();
}
static void BM_SortGoodsList(benchmark::State &state) {
  SortGoodsList(state, {}, int(state.range(0)));
}
// The name column, the slowest of the three, on the supermarket's 200,000 goods.
static void BM_SortGoodsList_Supermarket(benchmark::State &state) {
  SortGoodsList(state, bench::SupermarketShop(), 3);
}
BENCHMARK(BM_SortGoodsList)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortGoodsList_Supermarket)->Unit(benchmark::kMillisecond);

// Number keys: the stock records listed, sorted by their selling price.
static void BM_SortStockByPrice(benchmark::State &state) {
  GoodsPage page;
  ui::ListView *list = page.form.inventory.stockList;
  const store::Rows stock =
      page.db->Query(QStringLiteral("SELECT * FROM \"库存表\" ORDER BY rowid"));
  QList<QPair<QString, int>> columns;
  for (int c = 0; c < 16; ++c) columns.append({QString::number(c), 60});
  list->SetColumns(columns);
  for (auto _ : state) {
    state.PauseTiming();
    list->Model()->SetRows(stock);
    state.ResumeTiming();
    app::SortListByColumn(list, 10, app::SortKeyKind::Number);
  }
  state.counters["rows"] = list->RowCount();
}
BENCHMARK(BM_SortStockByPrice)->Unit(benchmark::kMillisecond);
