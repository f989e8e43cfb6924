// The barcode library load and the memo board drawing at shop scale.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include "shop_data.h"
#include "memo/memo_board.h"
#include "memo/memo_board_view.h"
#include "store/barcode_library.h"
#include "store/database.h"

namespace {

QString ShopDatabase(const bench::ShopScale &scale) {
  return QDir(bench::ShopRunDirectory(scale)).filePath(QStringLiteral("data1.mdb"));
}

// Loading a 1,000,000-record 商品基本信息2 on its own connection, as the worker does.
void BM_CatalogueLoad(benchmark::State &state) {
  const QString path = ShopDatabase(bench::FullShop());
  qint64 records = 0;
  for (auto _ : state) {
    store::BarcodeLibrary library;
    library.BeginLoad();
    store::CatalogueLoad(path, library);
    records = library.Total();
    benchmark::DoNotOptimize(library.Find(QStringLiteral("6900000000000")));
  }
  state.counters["records"] = double(records);
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// One drawing of a board holding the shop's 1,000 memos on a full-screen canvas.
void BM_DrawMemoBoard(benchmark::State &state) {
  QString error;
  auto db = store::Database::Open(ShopDatabase(bench::FullShop()), &error, false);
  if (!db) {
    state.SkipWithError(qPrintable(error));
    return;
  }
  const QList<memo::Memo> memos = memo::LoadMemoList(*db);
  const memo::MemoBoardPlan plan = memo::PlanMemoBoard(900, 1920 + 1, 184, 0, int(memos.size()));
  QImage image(plan.canvasWidth, 900, QImage::Format_RGB32);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        memo::PaintMemoBoard(image, memos, plan.columns, plan.canvasWidth, 0));
  }
  state.counters["memos"] = double(memos.size());
}
BENCHMARK(BM_DrawMemoBoard)->Unit(benchmark::kMillisecond);

}  // namespace
