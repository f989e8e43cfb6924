// The suite's targets: median milliseconds per operation on the 2-core CI-class machine, and
// the straightforward table-walk reference each one is compared against (bench/
// reference_walks.cpp), or why it has none. A benchmark with an argument is named
// function/argument. The table lists the rows in this order.
#include "suite.h"

namespace {
// This text and the two below fill the table's last column in place of a ratio, for rows
// registered without a reference. Here a walk would do the same work as the operation itself, so
// comparing them would say nothing. The pointers are constants set before any code runs, so they
// are ready when the registrations below use them.
const char *const WholeTable = "reads its table whole: it is the walk";
// For sorting and drawing: with no table read in the timed work, there is no walk to set beside
// it. BM_SortGoodsList/0 and BM_DrawMemoBoard, for example, show this text and are judged by their
// target alone.
const char *const InMemory = "works on rows in memory, reads no table";
// For the FirstRows benchmarks, which have rows apart from the full listings. Their target is 200
// ms for both shops, while the whole yearly listing is allowed 500 ms in the benchmark shop and
// 1000 ms in the supermarket.
const char *const FirstPage = "reads the first page of the table only";

const int registered[] = {
    bench::ChildProcessTarget("BM_StartUp", 1000.0, "opens the database; reads no table whole"),
    bench::Ceiling("Start-up resident memory, peak (VmHWM)", 39.0, "MB"),
    bench::Target("BM_NextSaleNumber", 10.0, "BM_NextSaleNumber_Walk"),
    bench::Target("BM_ScanToGrid", 1.0, "BM_ScanToGrid_Walk"),
    bench::Target("BM_ScanToGrid_Promotions", 1.0, "BM_ScanToGrid_Walk"),
    bench::Target("BM_ScanScaleLabelToGrid", 1.0, "BM_ScanToGrid_Walk"),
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
    bench::TargetWithoutWalk("BM_YearlySalesListingFirstRows", 200.0, FirstPage),
    bench::Target("BM_MonthlyReport/2", 500.0, "BM_MonthlyReport_Walk"),
    bench::Target("BM_MonthlyReport/4", 500.0, "BM_MonthlyPurchaseLines_Walk"),
    bench::Target("BM_YearlyBarChartAllSeries", 1000.0, "BM_YearlyBarChartAllSeries_Walk"),
    bench::Target("BM_YearlyPieChart/1", 500.0, "BM_YearlyPieChart_Walk/1"),
    bench::Target("BM_YearlyPieChart/2", 500.0, "BM_YearlyPieChart_Walk/2"),
    bench::Target("BM_YearlyPieChart/3", 500.0, "BM_YearlyPieChart_Walk/3"),
    bench::TargetWithoutWalk("BM_CatalogueLoad", 3000.0, WholeTable),
    // A stock-take of a whole small shop, posted in one transaction: a few seconds at most.
    bench::TargetWithoutWalk("BM_PostTenThousandGoodsCount", 3000.0,
                             "writes every goods of the count once; reads the stock by index"),
    bench::TargetWithoutWalk("BM_StartTenThousandGoodsCount", 3000.0,
                             "reads the stock table once, writes each goods' book"),
    bench::TargetWithoutWalk("BM_PurchaseSuggestions", 500.0,
                             "reads the whole stock and 30 days of sale lines: it is the walk"),
    bench::TargetWithoutWalk("BM_ImportGoodsXlsx100k", 30000.0,
                             "writes a new shop's goods: no table to walk"),
    bench::TargetWithoutWalk("BM_DrawMemoBoard", 50.0, InMemory),
    bench::Target("BM_MemberLookup", 5.0, "BM_MemberLookup_Walk"),
    bench::Ceiling("Resident memory, peak (VmHWM)", 400.0, "MB"),
    bench::Ceiling("Resident memory after the visit (VmRSS)", 400.0, "MB"),
    bench::ServerTarget("BM_ScanToGrid_Pg", 2.0, "BM_ScanToGrid"),
    bench::ServerTarget("BM_Checkout10Lines_Pg", 4.0, "BM_Checkout10Lines"),
    bench::ServerFloor("BM_TillsCheckout_Pg/1", 50.0, "checkouts/s"),
    bench::ServerFloor("BM_TillsCheckout_Pg/2", 80.0, "checkouts/s"),
    bench::ServerFloor("BM_TillsCheckout_Pg/4", 80.0, "checkouts/s"),
    // A till's day offline (1,000 sales) back on the server at the one-till checkout floor's
    // rate, 50 sales a second: each upload is a checkout, its key, and a durable mark in the
    // queue's file.
    bench::ServerTarget("BM_UploadQueuedSales_Pg", 20000.0, nullptr),
    bench::ServerTargetRelative("BM_MonthlyReport_Pg/2", 1.5, "BM_MonthlyReport/2"),
    bench::ServerTargetRelative("BM_MonthlyReport_Pg/4", 1.5, "BM_MonthlyReport/4"),
    bench::ServerTargetRelative("BM_YearlySalesListing_Pg", 1.5, "BM_YearlySalesListing"),
    bench::ServerTargetRelative("BM_YearlyBarChartAllSeries_Pg", 1.5, "BM_YearlyBarChartAllSeries"),
    bench::ServerTarget("BM_CopyToServer", 60000.0, nullptr),

    // The supermarket: 200,000 goods, 550,000 sales with 2,750,000 lines a year spread over
    // every goods, four earlier years alike; the rows marked TopTenth on the same year with
    // most sales on a tenth of the goods.
    bench::ShopTable("The supermarket shop"),
    bench::Target("BM_ScanToGrid_Supermarket", 1.0, "BM_ScanToGrid_Walk_Supermarket"),
    bench::Target("BM_Checkout10Lines_Supermarket", 30.0, "BM_Checkout10Lines_Walk_Supermarket"),
    bench::Target("BM_MonthlySalesReport_Supermarket", 500.0, "BM_MonthlySalesLines_Walk_Supermarket"),
    bench::TargetWithoutWalk("BM_PurchaseSuggestions_Supermarket", 1000.0,
                             "reads the whole stock and 30 days of sale lines: it is the walk"),
    bench::Target("BM_MonthlySalesReport_WeighedLines", 500.0, "BM_MonthlySalesLines_Walk"),
    bench::Target("BM_MonthlySalesReport_SupermarketTopTenth", 500.0,
                  "BM_MonthlySalesLines_Walk_SupermarketTopTenth"),
    bench::TargetWithoutWalk("BM_YearlySalesListing_Supermarket", 1000.0, WholeTable),
    bench::TargetWithoutWalk("BM_YearlySalesListingFirstRows_Supermarket", 200.0, FirstPage),
    bench::TargetWithoutWalk("BM_SortYearlySalesListing_Supermarket", 1000.0,
                             "reads the sorted column of the table only"),
    bench::Target("BM_YearlyBarChartAllSeries_Supermarket", 500.0,
                  "BM_YearlyBarChartAllSeries_Walk_Supermarket"),
    bench::Target("BM_YearlyBarChartAllSeries_SupermarketTopTenth", 500.0,
                  "BM_YearlyBarChartAllSeries_Walk_SupermarketTopTenth"),
    // A month's chart is no row of the supermarket's list; it is held to "every screen under
    // a second".
    bench::TargetWithoutWalk("BM_MonthlyBarChartAllSeries_Supermarket", 1000.0,
                             "reads the month's sale lines only"),
    bench::TargetWithoutWalk("BM_MonthlyBarChartAllSeries_SupermarketTopTenth", 1000.0,
                             "reads the month's sale lines only"),
    bench::Target("BM_YearlyCategorySalesPie_Supermarket", 500.0,
                  "BM_YearlyCategorySalesPie_Walk_Supermarket"),
    bench::Target("BM_YearlyCategorySalesPie_SupermarketTopTenth", 500.0,
                  "BM_YearlyCategorySalesPie_Walk_SupermarketTopTenth"),
    bench::Target("BM_ListCategoryGoods_Supermarket", 200.0, "BM_ListCategoryGoods_Walk_Supermarket"),
    bench::Target("BM_PurchaseHistory_Supermarket", 200.0, "BM_PurchaseHistory_Walk_Supermarket"),
    bench::TargetWithoutWalk("BM_OpenGoodsPage_Supermarket", 1000.0, WholeTable),
    bench::TargetWithoutWalk("BM_SortGoodsList_Supermarket", 500.0, InMemory),
    bench::ChildProcessTarget("BM_StartUp_Supermarket", 1000.0,
                              "opens the database; reads no table whole"),
    bench::Ceiling("Supermarket resident memory, peak (VmHWM)", 600.0, "MB"),
    bench::Ceiling("Supermarket resident memory after the visit (VmRSS)", 600.0, "MB"),
};
}  // namespace
