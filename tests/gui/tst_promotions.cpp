/*
 * These tests run promotions through the whole window: the form and list that keep them, the sale
 * grid that prices by them, checkout that stores their savings, and the reports that add them up.
 * Promotions come in either through the form or straight into the database with SetUp, which
 * restarts the window so that the counter reads them. Goods must be in stock before they are
 * scanned, and promotions loaded before a scan that should show them. The clock is pinned to
 * SaleMoment before each test, and the tests about a promotion's end move it on themselves.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QTimeEdit>
#include <QtTest>

#include "fresh_database_helper.h"
#include "operators/accounts.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "promotions/promotion.h"
#include "promotions/promotion_notices.h"
#include "promotions/promotion_records.h"
#include "sales_gui_helper.h"

using namespace sales_gui;

// Lets a Promotion travel in a QVariant, which addColumn and QFETCH need to carry it as test data.
Q_DECLARE_METATYPE(promotions::Promotion)

namespace {

// The sale of a promotion's line: its price cell, and the grey text under the goods name.
constexpr int PriceColumn = 2;
constexpr int QuantityColumn = 3;
constexpr int SubtotalColumn = 4;
constexpr int SpecColumn = 1;

ui::ListView *PromotionList(GuiHarness &h) { return h.Find<ui::ListView>("活动列表"); }

// The tab is brought forward first, then the button on it opens the page.
void OpenPromotionPage(GuiHarness &h) {
  h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(4);
  h.Click("按钮12");
}

void OpenSalePage(GuiHarness &h) {
  h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(0);
  h.Click("图形按钮1");
}

// 可乐 3.5 and 橙汁 6 (饮料), 薯片 8.8 (零食), in stock and in the catalogue.
void StockThreeGoods(GuiHarness &h) {
  // The order of these three calls is the order in which checkoutStoresPromotions reads the stock
  // column back, so a new good belongs at the end.
  AddStock(h, {{"商品类别", "饮料"}, {"条码", "690001"}, {"商品名称", "可乐"}, {"规格型号", "500ml"},
               {"售价", "3.5"}, {"数量", "50"}, {"进价", "2"}});
  AddStock(h, {{"商品类别", "饮料"}, {"条码", "690002"}, {"商品名称", "橙汁"}, {"售价", "6"},
               {"数量", "50"}, {"进价", "4"}});
  AddStock(h, {{"商品类别", "零食"}, {"条码", "690003"}, {"商品名称", "薯片"}, {"售价", "8.8"},
               {"数量", "50"}, {"进价", "5"}});
  // The form's search looks in the catalogue, where "可" must match 可乐 alone. 薯片 gets a stock entry
  // only.
  AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "690001"}, {"商品名称", "可乐"}, {"规格型号", "500ml"}});
  AddGoods(h, {{"商品类别", "饮料"}, {"商品条码", "690002"}, {"商品名称", "橙汁"}});
  h.Db().Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('饮料')");
  h.Db().Exec("INSERT INTO \"参数表\" (\"商品类别\") VALUES ('零食')");
}

// A promotion through January 2019 (the sale moment's month).
promotions::Promotion January(const QString &name, const QString &kind, const QString &goods,
                              const QString &value, const QString &saving = QString()) {
  // The goods text picks the scope: "全场" is the whole shop, "类别:零食" a category, anything else a
  // list of barcodes. Hours are left unset, so the promotion runs all day unless a test sets
  // fromTime and toTime afterwards.
  promotions::Promotion p;
  p.name = name;
  p.kind = kind;
  if (goods == "全场") {
    p.scope = promotions::WholeShop;
  } else if (goods.startsWith("类别:")) {
    p.scope = promotions::WholeCategory;
    // Skips the three characters of "类别:", so "类别:零食" leaves "零食".
    p.category = goods.mid(3);
  } else {
    p.scope = promotions::ChosenGoods;
    p.barcodes = promotions::SplitBarcodes(goods);
  }
  p.value = value;
  p.saving = saving;
  p.start = QDate(2019, 1, 1);
  // The last day counts in full: a sale at 23:59:30 on 31 January still gets the promoted price,
  // one on 1 February does not.
  p.end = QDate(2019, 1, 31);
  p.created = SaleMoment;
  return p;
}

// Stores the promotions, then lets the counter read them as the page does after a save.
void SetUp(GuiHarness &h, const QList<promotions::Promotion> &list) {
  // SavePromotion returns an empty string on success and the reason otherwise, so a promotion that
  // the rules refuse shows its message in the test log.
  for (const promotions::Promotion &p : list) {
    const QString failure = promotions::SavePromotion(h.Db(), p);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }
  // Entering the page and leaving it is what a shop owner does; the counter is read again
  // on every save, so the window is restarted to have it read at start-up.
  h.Restart();
}

void ClickSearchHit(GuiHarness &h, int row) {
  auto *list = h.Find<QListWidget>("活动商品列表");
  QListWidgetItem *item = list->item(row);
  // item() returns null for a row outside the list, so a search with too few hits fails here and
  // not in visualItemRect.
  QVERIFY(item != nullptr);
  // Item views take mouse events on their viewport, and visualItemRect gives viewport coordinates,
  // so the click lands in the middle of the hit.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace

class PromotionsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs once, before any test. cashierMayNotSetPromotions creates accounts and logs in, and
  // full-strength password hashing would slow it down.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Pins the clock anew before each test, so a test that moved it to February does not shift the
  // promotions of the next one.
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // The form saves a promotion with goods picked from the catalogue; the list shows it; the
  // list's menu stops it and takes it back into the form.
  void pageSavesListsStopsAndChanges() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    OpenPromotionPage(h);
    QCOMPARE(h.Find<QLabel>("活动表单标题")->text(), QStringLiteral("新建活动"));
    QCOMPARE(PromotionList(h)->Model()->ColumnTitles(),
             QStringList({"活动名称", "类型", "内容", "状态", "活动日期", "参与商品"}));
    auto *kinds = h.Find<QComboBox>("活动类型");
    QCOMPARE(kinds->count(), 4);
    QCOMPARE(kinds->itemText(1), QStringLiteral("特价"));
    h.Type("活动名称", "可乐特价");
    h.ChooseItem("活动类型", "特价");
    QCOMPARE(h.Find<QLabel>("活动数值标题")->text(), QStringLiteral("特价金额："));
    // The second box belongs to 满减, which needs both a threshold and a saving; 特价 has a single
    // amount.
    QVERIFY(h.Find<QLineEdit>("活动优惠值")->isHidden());
    h.Type("活动数值", "2.5");
    h.Type("活动商品查找", "可");
    QCOMPARE(h.Find<QListWidget>("活动商品列表")->count(), 1);
    ClickSearchHit(h, 0);
    // A clicked hit puts its barcode into the goods box, the same text a user could type there.
    QCOMPARE(h.Find<QLineEdit>("活动商品")->text(), QStringLiteral("690001"));
    h.Find<QDateEdit>("开始日期")->setDate(QDate(2019, 1, 1));
    h.Find<QDateEdit>("结束日期")->setDate(QDate(2019, 1, 31));
    // Ticks the time limit before the two times are set. Without it the list would show the dates
    // alone, as it does for 满百减十 below.
    h.Click("活动限时");
    h.Find<QTimeEdit>("活动开始时刻")->setTime(QTime(9, 0));
    h.Find<QTimeEdit>("活动结束时刻")->setTime(QTime(11, 30));
    h.Click("活动确定");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：活动“可乐特价”已保存。"));
    QCOMPARE(PromotionList(h)->Model()->Rows(),
             QList<QStringList>({{"可乐特价", "特价", "2.5元", "进行中",
                                  "2019-01-01 至 2019-01-31，每天09:00-11:30", "690001"}}));
    // A successful save empties the form, ready for the next promotion.
    QCOMPARE(h.Find<QLineEdit>("活动名称")->text(), QString());

    // 满减 over the whole shop: its second box shows, and whole shop is offered only for it.
    h.Type("活动名称", "满百减十");
    h.ChooseItem("活动类型", "满减");
    QVERIFY(!h.Find<QLineEdit>("活动优惠值")->isHidden());
    h.ChooseItem("活动范围", "全场商品");
    QVERIFY(h.Find<QLineEdit>("活动商品")->isHidden());
    h.Type("活动数值", "100");
    h.Type("活动优惠值", "10");
    // Starts after the pinned moment, so the list shows 未开始 where the first promotion shows 进行中.
    h.Find<QDateEdit>("开始日期")->setDate(QDate(2019, 1, 6));
    h.Find<QDateEdit>("结束日期")->setDate(QDate(2019, 1, 31));
    h.Click("活动确定");
    QCOMPARE(PromotionList(h)->Model()->Row(1),
             (QStringList{"满百减十", "满减", "满100减10", "未开始", "2019-01-06 至 2019-01-31", "全场"}));
    // 全场商品 is still chosen here. Since 打折 does not offer it, changing the kind must move the scope
    // back to 指定商品.
    h.ChooseItem("活动类型", "打折");
    QCOMPARE(h.Find<QComboBox>("活动范围")->currentText(), QStringLiteral("指定商品"));

    // "停止": the state shows it, the menu offers it no more.
    h.ChooseMenuItem("停止");
    h.ClickRow("活动列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：活动已停止。"));
    QCOMPARE(PromotionList(h)->Model()->Cell(0, 3), QStringLiteral("已停止"));

    // "修改": into the form; a new name is stored on the same promotion, still stopped.
    h.ChooseMenuItem("修改");
    h.ClickRow("活动列表", 0, Qt::RightButton);
    QCOMPARE(h.Find<QLabel>("活动表单标题")->text(), QStringLiteral("修改活动"));
    QCOMPARE(h.Find<QLineEdit>("活动名称")->text(), QStringLiteral("可乐特价"));
    QCOMPARE(h.Find<QComboBox>("活动类型")->currentText(), QStringLiteral("特价"));
    QCOMPARE(h.Find<QLineEdit>("活动数值")->text(), QStringLiteral("2.5"));
    QVERIFY(h.Find<QCheckBox>("活动限时")->isChecked());
    QCOMPARE(h.Find<QTimeEdit>("活动结束时刻")->time(), QTime(11, 30));
    h.Type("活动名称", "可乐半价");
    h.Click("活动确定");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：活动“可乐半价”已修改。"));
    // Two names in the old order: the change rewrote the stored promotion and did not add a third.
    QCOMPARE(sales_fixture::Column(h.Db(), "活动表", "活动名称"), QStringList({"可乐半价", "满百减十"}));
    QCOMPARE(PromotionList(h)->Model()->Cell(0, 3), QStringLiteral("已停止"));
    QCOMPARE(h.Find<QLabel>("活动表单标题")->text(), QStringLiteral("新建活动"));
  }

  // A refused form says why on the status bar, keeps its entries and stores nothing.
  void badFormIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<int>("days");  // end date after start date
    QTest::addColumn<QString>("status");
    QTest::newRow("no name") << "" << "打折" << "20" << "690001" << 0 << "错误：请输入活动名称。";
    QTest::newRow("no goods") << "折" << "打折" << "20" << "" << 0 << "错误：请选择参与活动的商品。";
    QTest::newRow("end before start") << "折" << "打折" << "20" << "690001" << -1
                                      << "错误：结束日期不能早于开始日期。";
    // The first value above the range, which ends at 99.
    QTest::newRow("percent 100") << "折" << "打折" << "100" << "690001" << 0
                                 << "错误：减免的百分比须在1到99之间。";
    // A special price is checked against the selling price in stock: 4 is above the 3.5 of 可乐, and
    // the message names both.
    QTest::newRow("special above price") << "特" << "特价" << "4" << "690001" << 0
                                         << "错误：特价4元高于可乐（690001）的售价3.5元。";
    QTest::newRow("same name") << "已有" << "打折" << "20" << "690001" << 0
                               << "错误：已有名为“已有”的活动，请换一个名称。";
  }
  void badFormIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, goods);
    QFETCH(int, days);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    // Stored for every row: it is the clash for "same name", and it makes the last check exact,
    // since only 已有 may be in the table afterwards.
    QCOMPARE(promotions::SavePromotion(h.Db(), January("已有", promotions::PercentOff, "690002", "5")),
             QString());
    OpenPromotionPage(h);
    h.Type("活动名称", name);
    h.ChooseItem("活动类型", kind);
    h.Type("活动数值", value);
    h.Type("活动商品", goods);
    // Counted from whatever start date the form offers, so -1 means the day before it and 0 a
    // promotion of a single day.
    h.Find<QDateEdit>("结束日期")->setDate(h.Find<QDateEdit>("开始日期")->date().addDays(days));
    h.Click("活动确定");
    QCOMPARE(h.StatusText(), status);
    QCOMPARE(h.Find<QLineEdit>("活动名称")->text(), name);
    QCOMPARE(sales_fixture::Column(h.Db(), "活动表", "活动名称"), QStringList{"已有"});
  }

  // Setting up and stopping promotions prices the counter: the owner's right.
  void cashierMayNotSetPromotions() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    const QDateTime now = store::Now();
    QCOMPARE(operators::AddAccount(h.Db(), "boss", "王", "boss1234", "boss1234", now), QString());
    QCOMPARE(operators::AddAccount(h.Db(), "anna", "李", "anna1234", "anna1234", now), QString());
    QCOMPARE(promotions::SavePromotion(h.Db(), January("已有", promotions::PercentOff, "690002", "5")),
             QString());
    // Starts the window again with both accounts in the database, so that anna can log in.
    h.Restart();
    h.Find<QComboBox>("组合框10")->setEditText("anna");
    h.Type("编辑框11", "anna1234");
    h.Click("登陆按钮");
    OpenPromotionPage(h);
    // Name, value and goods are all filled in, so the refusal is about the right and not about a
    // missing entry.
    h.Type("活动名称", "收银员的活动");
    h.Type("活动数值", "10");
    h.Type("活动商品", "690001");
    h.Click("活动确定");
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    h.ChooseMenuItem("停止");
    h.ClickRow("活动列表", 0, Qt::RightButton);
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QCOMPARE(sales_fixture::Column(h.Db(), "活动表", "活动名称"), QStringList{"已有"});
    // The state is still empty, so the refused 停止 changed nothing in the database.
    QCOMPARE(sales_fixture::Column(h.Db(), "活动表", "状态"), QStringList{""});
  }

  // Each kind on the grid: the promoted price in the price cell, the saving in grey under
  // the goods name, 满减 above the total; outside its hours a promotion prices nothing.
  void counterShowsPromotions_data() {
    QTest::addColumn<promotions::Promotion>("promotion");
    QTest::addColumn<QStringList>("scans");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("spend");
    QTest::addColumn<QString>("total");
    using promotions::Promotion;
    QTest::newRow("特价") << January("可乐特价", promotions::SpecialPrice, "690001", "2.5")
                          << QStringList{"690001"} << "2.5" << "2.5" << "500ml　特价 省 1.00" << "" << "2.5";
    // 20 is the percentage taken off: 8.8 × 0.8 = 7.04, which saves 1.76.
    QTest::newRow("打折 of a category") << January("零食八折", promotions::PercentOff, "类别:零食", "20")
                                        << QStringList{"690003"} << "7.04" << "7.04" << "打折 省 1.76" << "" << "7.04";
    // Two pieces only reach N = 2; the free one is the piece after them, so nothing is saved yet.
    QTest::newRow("赠送 N") << January("买二送一", promotions::BuyNGetOne, "690001", "2")
                            << QStringList{"690001", "690001"} << "3.5" << "7" << "500ml" << "" << "7";
    // The third piece is free: 3 × 3.5 = 10.5 less 3.5 gives 7. The price cell keeps 3.5, because
    // the saving is on the line and not on the unit price.
    QTest::newRow("赠送 N+1") << January("买二送一", promotions::BuyNGetOne, "690001", "2")
                              << QStringList{"690001", "690001", "690001"} << "3.5" << "7"
                              << "500ml　赠送 省 3.50" << "" << "7";
    // 3 × 6 = 18 stays below the threshold of 20, so neither hint nor saving appears.
    QTest::newRow("满减 below") << January("满20减3", promotions::SpendAndSave, "全场", "20", "3")
                                << QStringList{"690002", "690002", "690002"} << "6" << "18" << "" << "" << "18";
    // The threshold itself counts: 18 reaches 18 and the total falls to 15. The line's subtotal
    // stays 18, as 满减 is taken from the sale and not from the line.
    QTest::newRow("满减 at") << January("满18减3", promotions::SpendAndSave, "全场", "18", "3")
                             << QStringList{"690002", "690002", "690002"} << "6" << "18" << ""
                             << "满18减3，已优惠 3.00" << "15";
    QTest::newRow("满减 above") << January("满10减1", promotions::SpendAndSave, "类别:饮料", "10", "1")
                                << QStringList{"690002", "690002", "690002"} << "6" << "18" << ""
                                << "满10减1，已优惠 1.00" << "17";
    Promotion evening = January("晚市", promotions::SpecialPrice, "690001", "2.5");
    evening.fromTime = QTime(18, 0);
    evening.toTime = QTime(21, 0);
    QTest::newRow("outside its hours") << evening << QStringList{"690001"} << "3.5" << "3.5" << "500ml" << "" << "3.5";
    // Same promotion with a window of one minute around the pinned sale moment, so only the hours
    // separate this row from the one before.
    Promotion morning = evening;
    morning.fromTime = QTime(9, 40);
    morning.toTime = QTime(9, 41);
    QTest::newRow("within its hours") << morning << QStringList{"690001"} << "2.5" << "2.5"
                                      << "500ml　特价 省 1.00" << "" << "2.5";
  }
  void counterShowsPromotions() {
    QFETCH(promotions::Promotion, promotion);
    QFETCH(QStringList, scans);
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {promotion});
    for (const QString &barcode : scans) Scan(h, barcode);
    // Repeated scans of one barcode raise the quantity of a single line, so row 1 holds the whole
    // sale.
    QCOMPARE(Lines(h), 1);
    // QTEST compares with the data column of the given name, which is why the expected values are
    // not fetched above.
    QTEST(Cell(h, 1, PriceColumn), "price");
    QTEST(Cell(h, 1, SubtotalColumn), "subtotal");
    QTEST(Cell(h, 3, SpecColumn), "note");
    QTEST(Label(h, "满减提示"), "spend");
    QTEST(Label(h, "标签2"), "total");
  }

  // A price the cashier typed stands above every promotion, for more pieces too; deleting
  // the line takes its part of a 满减 away.
  void typedPriceOverridesPromotions() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {January("可乐特价", promotions::SpecialPrice, "690001", "2.5"),
              January("满5减1", promotions::SpendAndSave, "全场", "5", "1")});
    Scan(h, "690001");
    Scan(h, "690001");
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("2.5"));
    // 2 × 2.5 = 5 just reaches the threshold of 满5减1, leaving 4.
    QCOMPARE(Label(h, "标签2"), QStringLiteral("4"));
    EditCell(h, 1, PriceColumn, "3.2");
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3.2"));
    // The grey note goes together with the special price it explained.
    QCOMPARE(Cell(h, 3, SpecColumn), QStringLiteral("500ml"));
    QCOMPARE(Cell(h, 1, SubtotalColumn), QStringLiteral("6.4"));
    // The third piece takes the typed price too: 3 × 3.2 = 9.6. 满减 still applies to the typed
    // amount, so the total is 8.6.
    Scan(h, "690001");
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("3"));
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3.2"));
    QCOMPARE(Label(h, "满减提示"), QStringLiteral("满5减1，已优惠 1.00"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("8.6"));
    h.Click("按钮2");
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "单价"), QStringList{"3.2"});
    // Only 满5减1 is recorded: 可乐特价 gave nothing once the price was typed.
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "优惠项目"), QStringList{"满5减1"});
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "总金额"), QStringList{"8.6"});
    // The hint belongs to the sale and disappears with it after checkout.
    QCOMPARE(Label(h, "满减提示"), QString());
  }

  // Checkout stores the promoted prices, 优惠项目 and 优惠额度, and each promotion's part.
  void checkoutStoresPromotions() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {January("可乐特价", promotions::SpecialPrice, "690001", "2.5"),
              January("零食八折", promotions::PercentOff, "类别:零食", "20"),
              January("满10减2", promotions::SpendAndSave, "全场", "10", "2")});
    Scan(h, "690001");
    Scan(h, "690001");
    Scan(h, "690003");
    // 2 × 2.5 + 7.04 = 12.04, which passes 10 and loses 2 more.
    QCOMPARE(Label(h, "标签2"), QStringLiteral("10.04"));
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")), qPrintable(h.StatusText()));
    const store::Rows header = h.Db().Query(
        "SELECT \"总金额\", \"优惠项目\", \"优惠额度\" FROM \"2019出库单\" ORDER BY rowid");
    // The saving adds up all three: 1.76 on 薯片, 2 × 1 on 可乐 and 2 from 满10减2 make 5.76. Total and
    // saving together give the undiscounted 15.8.
    QCOMPARE(header, store::Rows({{"10.04", "零食八折、可乐特价、满10减2", "5.76"}}));
    // The good scanned last is stored first, and 优惠项目 above names the promotions in that same
    // order, with 满减 at the end.
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "单价"), (QStringList{"7.04", "2.5"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "活动销售", "优惠"), (QStringList{"1.76", "2", "2"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), (QStringList{"48", "50", "49"}));
  }

  // A promotion that ends at midnight while the sale is open: checkout prices at the moment
  // of checkout, holds the sale once so the cashier sees the new total, then stores it.
  void promotionEndingDuringAnOpenSale() {
    GuiHarness h;
    // Half a minute before the promotion's last day ends. The clock is moved before Start so that
    // the window never sees another moment.
    store::PinClockForTesting(QDateTime(QDate(2019, 1, 31), QTime(23, 59, 30)));
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {January("可乐特价", promotions::SpecialPrice, "690001", "2.5")});
    Scan(h, "690001");
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("2.5"));
    // The pinned clock jumps past midnight without any event reaching the grid, so the sale still
    // shows 2.5 when checkout begins.
    store::PinClockForTesting(QDateTime(QDate(2019, 2, 1), QTime(0, 0, 5)));
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), promotions::PricesChangedAtCheckout);
    // The first click stores nothing; it only brings the grid up to date.
    QVERIFY(sales_fixture::Column(h.Db(), "2019出库单", "自动单号").isEmpty());
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3.5"));
    QCOMPARE(Cell(h, 3, SpecColumn), QStringLiteral("500ml"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3.5"));
    // The grid now shows the prices that checkout works out, so the second click goes through.
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")), qPrintable(h.StatusText()));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "总金额"), QStringList{"3.5"});
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "优惠项目"), QStringList{""});
  }

  // Saving a promotion while a sale is open prices the sale again, and says so.
  void savedPromotionPricesTheOpenSale() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    OpenSalePage(h);
    Scan(h, "690002");
    OpenPromotionPage(h);
    h.Type("活动名称", "橙汁特价");
    h.ChooseItem("活动类型", "特价");
    h.Type("活动数值", "5");
    h.Type("活动商品", "690002");
    // The form's own dates are used, and they cover the pinned moment: the promotion prices the
    // open sale at once.
    h.Click("活动确定");
    // This message stands where a save without an open sale would report that the promotion was
    // saved.
    QCOMPARE(h.StatusText(), promotions::PricesChangedOnGrid);
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("5"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("5"));
  }

  // The minute turning past a promotion's end prices the open sale again and says so.
  void minuteTurningPricesTheOpenSale() {
    GuiHarness h;
    store::PinClockForTesting(QDateTime(QDate(2019, 1, 31), QTime(23, 59, 0)));
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {January("可乐特价", promotions::SpecialPrice, "690001", "2.5")});
    Scan(h, "690001");
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("2.5"));
    store::PinClockForTesting(QDateTime(QDate(2019, 2, 1), QTime(0, 0, 0)));
    // A pinned clock does not run, so the test calls the refresh itself and need not wait for the
    // minute to turn.
    h.Window().Panels().promotions->RefreshPricing();
    QCOMPARE(h.StatusText(), promotions::PricesChangedOnGrid);
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3.5"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3.5"));
    // Nothing changed since: checkout goes through at once.
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功！")), qPrintable(h.StatusText()));
  }

  // The sales reports end with the period's saving; the promotion report lists each
  // promotion with its sales.
  void reportsShowTheSaving() {
    GuiHarness h;
    h.Start();
    StockThreeGoods(h);
    SetUp(h, {January("可乐特价", promotions::SpecialPrice, "690001", "2.5"),
              January("满5减1", promotions::SpendAndSave, "全场", "5", "1")});
    Scan(h, "690001");
    Scan(h, "690001");
    h.Click("按钮2");
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(3);
    h.Click("按钮9");
    h.Find<QCalendarWidget>("月历1")->setSelectedDate(QDate(2019, 1, 5));
    h.Click("单选框13");
    h.Click("按钮20");
    // Two pieces at 2.5 make 5, less 1 is 4 received. The saving of 3 splits into 2 from the
    // special price and 1 from 满减.
    QCOMPARE(h.StatusText(), QStringLiteral("优惠：3元（会员价0元，活动2元，满减1元）；"
                                            "总合计：5元，减满减：1元，实收：4元"));
    h.Click("单选框15");
    h.Click("按钮20");
    // A report that finds no sales shows the bare total and leaves the saving out.
    QCOMPARE(h.StatusText(), QStringLiteral("总合计：0元"));
    h.Click("活动报表单选框");
    h.Click("按钮20");
    // The one sale counts under both promotions, so 9 is 5 + 4 and more than was taken at the
    // counter; the savings 2 + 1 do not overlap.
    QCOMPARE(h.StatusText(), QStringLiteral("总合计：9元，优惠：3元"));
    ui::ListView *list = h.Find<ui::ListView>("超级列表框10");
    QCOMPARE(list->Model()->ColumnTitles(),
             QStringList({"活动名称", "类型", "内容", "活动日期", "状态", "销售单数", "数量", "销售额",
                          "优惠额"}));
    // 销售额 is what remains after the row's own promotion: 5 for the special price, before 满减 is
    // taken off, and 4 for 满5减1.
    QCOMPARE(list->Model()->Rows(),
             QList<QStringList>({{"可乐特价", "特价", "2.5元", "2019-01-01 至 2019-01-31", "进行中",
                                  "1", "2", "5", "2"},
                                 {"满5减1", "满减", "满5减1", "2019-01-01 至 2019-01-31", "进行中",
                                  "1", "2", "4", "1"}}));
  }
};

QTEST_MAIN(PromotionsTest)
#include "tst_promotions.moc"
