// The suite's targets: median milliseconds per operation on the 2-core CI-class machine, and
// the straightforward table-walk reference each one is compared against (bench/
// reference_walks.cpp), or why it has none. A benchmark with an argument is named
// function/argument. The table lists the rows in this order.
#include "suite.h"

namespace {
const char *const WholeTable = "reads its table whole: it is the walk";
const char *const InMemory = "works on rows in memory, reads no table";

const int registered[] = {
    bench::ChildProcessTarget("BM_StartUp", 1000.0, "opens the database; reads no table whole"),
    bench::Target("BM_NextSaleNumber", 10.0, "BM_NextSaleNumber_Walk"),
    bench::Target("BM_ScanToGrid", 1.0, "BM_ScanToGrid_Walk"),
    bench::Target("BM_ScanToGrid_Promotions", 1.0, "BM_ScanToGrid_Walk"),
    bench::Target("BM_Checkout10Lines", 30.0, "BM_Checkout10Lines_Walk"),
    bench::Target("BM_ConfirmPurchase20Lines", 50.0, "BM_ConfirmPurchase20Lines_Walk"),
    bench::Target("BM_QuickSearchKeystroke/0", 100.0, "BM_QuickSearchKeystroke_Walk/0"),
    bench::Target("BM_QuickSearchKeystroke/1", 100.0, "BM_QuickSearchKeystroke_Walk/1"),
    bench::Target("BM_QuickSearchKeystroke/2", 100.0, "BM_QuickSearchKeystroke_Walk/2"),
    bench::Target("BM_ListCategoryGoods", 200.0, "BM_ListCategoryGoods_Walk"),
    bench::Target("BM_PurchaseHistory", 200.0, "BM_PurchaseHistory_Walk"),
    bench::Target("BM_FindUnpricedGoods", 500.0, "BM_FindUnpricedGoods_Walk"),
    bench::TargetWithoutWalk("BM_OpenGoodsPage", 1000.0, WholeTable),
    bench::TargetWithoutWalk("BM_SortGoodsList/0", 500.0, InMemory),
    bench::TargetWithoutWalk("BM_SortGoodsList/2", 500.0, InMemory),
    bench::TargetWithoutWalk("BM_SortGoodsList/3", 500.0, InMemory),
    bench::TargetWithoutWalk("BM_SortStockByPrice", 500.0, InMemory),
    bench::TargetWithoutWalk("BM_YearlySalesListing", 500.0, WholeTable),
    bench::Target("BM_MonthlyReport/2", 500.0, "BM_MonthlySalesLines_Walk"),
    bench::Target("BM_MonthlyReport/2", 500.0, "BM_MonthlyReport_Walk"),
    bench::Target("BM_MonthlyReport/4", 500.0, "BM_MonthlyPurchaseLines_Walk"),
    bench::Target("BM_YearlyBarChartAllSeries", 1000.0, "BM_YearlyBarChartAllSeries_Walk"),
    bench::Target("BM_YearlyPieChart/1", 500.0, "BM_YearlyPieChart_Walk/1"),
    bench::Target("BM_YearlyPieChart/2", 500.0, "BM_YearlyPieChart_Walk/2"),
    bench::Target("BM_YearlyPieChart/3", 500.0, "BM_YearlyPieChart_Walk/3"),
    bench::TargetWithoutWalk("BM_CatalogueLoad", 3000.0, WholeTable),
    bench::TargetWithoutWalk("BM_DrawMemoBoard", 50.0, InMemory),
    bench::Target("BM_MemberLookup", 5.0, "BM_MemberLookup_Walk"),
    bench::Ceiling("Resident memory, peak (VmHWM)", 400.0, "MB"),
    bench::Ceiling("Resident memory after the visit (VmRSS)", 400.0, "MB"),
    bench::ServerTarget("BM_ScanToGrid_Pg", 2.0, "BM_ScanToGrid"),
    bench::ServerTarget("BM_Checkout10Lines_Pg", 30.0, "BM_Checkout10Lines"),
    bench::ServerFloor("BM_TwoTillsCheckout_Pg", 50.0, "checkouts/s"),
    bench::ServerTargetRelative("BM_MonthlyReport_Pg/2", 1.5, "BM_MonthlyReport/2"),
    bench::ServerTargetRelative("BM_MonthlyReport_Pg/4", 1.5, "BM_MonthlyReport/4"),
    bench::ServerTargetRelative("BM_YearlySalesListing_Pg", 1.5, "BM_YearlySalesListing"),
    bench::ServerTargetRelative("BM_YearlyBarChartAllSeries_Pg", 1.5, "BM_YearlyBarChartAllSeries"),
    bench::ServerTarget("BM_CopyToServer", 60000.0, nullptr),
};
}  // namespace
