// The suite's targets: median milliseconds per operation on the 2-core CI-class machine, and
// the straightforward table-walk reference each one is compared against, where there is one.
// A benchmark with an argument is named function/argument.
#include "suite.h"

namespace {
const int registered[] = {
    bench::Target("BM_NextSaleNumber", 10.0),
    bench::Target("BM_ScanToGrid", 1.0),
    bench::Target("BM_Checkout10Lines", 30.0),
    bench::Target("BM_ConfirmPurchase20Lines", 50.0),
    bench::Target("BM_QuickSearchKeystroke/0", 100.0),
    bench::Target("BM_QuickSearchKeystroke/1", 100.0),
    bench::Target("BM_QuickSearchKeystroke/2", 100.0),
    bench::Target("BM_ListCategoryGoods", 200.0),
    bench::Target("BM_PurchaseHistory", 200.0),
    bench::Target("BM_FindUnpricedGoods", 500.0),
    bench::Target("BM_OpenGoodsPage", 1000.0),
    bench::Target("BM_SortGoodsList/0", 500.0),
    bench::Target("BM_SortGoodsList/2", 500.0),
    bench::Target("BM_SortGoodsList/3", 500.0),
    bench::Target("BM_SortStockByPrice", 500.0),
    bench::Target("BM_YearlySalesListing", 500.0),
    bench::Target("BM_MonthlyReport/2", 500.0, "BM_MonthlySalesLines_Walk"),
    bench::Target("BM_MonthlyReport/4", 500.0),
    bench::Target("BM_YearlyBarChartAllSeries", 1000.0),
    bench::Target("BM_YearlyPieChart/1", 500.0),
    bench::Target("BM_YearlyPieChart/2", 500.0),
    bench::Target("BM_YearlyPieChart/3", 500.0),
    bench::Target("BM_CatalogueLoad", 3000.0),
    bench::Target("BM_DrawMemoBoard", 50.0),
};
}  // namespace
