/*
 * Checks what promotions do in four steps: an entry is accepted or refused on saving, a stored one
 * is current or not at a given moment, it lowers the price of a line or of a whole sale, and its
 * name is put in the text of used discounts. Tests of saving and of the counter work on a
 * PromotionFixture database of their own, so they share no rows and can run in any order. The
 * pricing and state tests call the functions directly on promotions built in memory. Make builds a
 * promotion without storing it; Save and SavePromotion write it.
 */
#include <QtTest>

#include "promotion_fixture_helper.h"
#include "promotions/counter_pricing.h"
#include "promotions/line_pricing.h"
#include "promotions/promotion_checks.h"
#include "promotions/promotion_records.h"
#include "promotions/promotion_sale.h"

using namespace promotions;
using promotion_fixture::Make;
using promotion_fixture::Save;

// Lets a Promotion travel in a QVariant, which the test tables need for their promotion columns.
// It has to stand outside any namespace and before the first addColumn<Promotion>.
Q_DECLARE_METATYPE(promotions::Promotion)

namespace {

// The pointers refer to the elements of the caller's list, so that list must outlive them and stay
// unchanged. Passing a temporary is fine only within the same full expression.
QList<const Promotion *> Pointers(const QList<Promotion> &list) {
  QList<const Promotion *> pointers;
  for (const Promotion &p : list) pointers.append(&p);
  return pointers;
}

}  // namespace

// Qt Test runs each private slot; a slot ending in _data fills the table for the slot of the same
// name, which then runs once for each row.
class TestPromotionRules : public QObject {
  Q_OBJECT

 private slots:
  // Every bad entry is refused with its reason and leaves 活动表 as it was.
  void badPromotionIsRefused_data() {
    QTest::addColumn<Promotion>("promotion");
    QTest::addColumn<QString>("reason");
    // One variable serves many rows: << copies it into the row, so later assignments don't alter
    // rows already added.
    Promotion p = Make("", PercentOff, "690001", "20");
    QTest::newRow("no name") << p << "请输入活动名称。";
    p = Make("  ", PercentOff, "690001", "20");
    QTest::newRow("blank name") << p << "请输入活动名称。";
    // 21 characters is the first length refused; the table of accepted limits holds a name of 20.
    p = Make(QString(21, QChar(u'活')), PercentOff, "690001", "20");
    QTest::newRow("long name") << p << "活动名称不能超过20个字。";
    p = Make("无商品", PercentOff, "", "20");
    QTest::newRow("no goods") << p << "请选择参与活动的商品。";
    // The prefix 类别: chooses a category instead of barcodes. With nothing after it the category is
    // empty, which has a message of its own, apart from a category that has no stock.
    p = Make("无类别", PercentOff, "类别:", "20");
    QTest::newRow("no category") << p << "请选择参与活动的商品类别。";
    p = Make("空类别", PercentOff, "类别:文具", "20");
    QTest::newRow("category without stock") << p << "类别“文具”中没有库存商品。";
    // 690001 is in stock, so the refusal must name just the barcode that is not.
    p = Make("未知条码", PercentOff, "690001,999", "20");
    QTest::newRow("barcode not in stock") << p << "条码999不在库存商品中。";
    p = Make("全场打折", PercentOff, "全场", "20");
    QTest::newRow("whole shop not 满减") << p << "只有满减活动可以覆盖全场商品。";
    p = Make("倒序", PercentOff, "690001", "20");
    p.end = p.start.addDays(-1);
    QTest::newRow("end before start") << p << "结束日期不能早于开始日期。";
    p = Make("半时", PercentOff, "690001", "20");
    // Only the start hour is set here. The next row goes on with the same p and sets the end to
    // 8:00 too, so both are present but span no time.
    p.fromTime = QTime(8, 0);
    QTest::newRow("one hour only") << p << "请同时给出每天的开始时刻和结束时刻。";
    p.toTime = QTime(8, 0);
    QTest::newRow("empty hours") << p << "每天的开始时刻与结束时刻不能相同。";
    // 0 and 100 lie just outside the range, and text that is no number gets the same message.
    // addRow formats the value into the row's name, so a failure shows which one it was.
    for (const char *percent : {"0", "100", "-5", "abc", ""}) {
      QTest::addRow("percent %s", percent)
          << Make("折", PercentOff, "690001", percent) << "减免的百分比须在1到99之间。";
    }
    QTest::newRow("special price missing") << Make("特", SpecialPrice, "690001", "")
                                           << "请输入特价金额。";
    QTest::newRow("special price below zero") << Make("特", SpecialPrice, "690001", "-0.01")
                                              << "特价不能低于0元。";
    QTest::newRow("special price in mills") << Make("特", SpecialPrice, "690001", "1.005")
                                            << "特价最多两位小数。";
    // 3.6 is above the 3.5 that 可乐 sells for. The price is held against each listed product, and
    // the message names the one it exceeds.
    QTest::newRow("special price above selling price")
        << Make("特", SpecialPrice, "690001,690002", "3.6") << "特价3.6元高于可乐（690001）的售价3.5元。";
    // The same check has to reach the goods behind a category: 可乐 is in 饮料, and 5 is above 3.5.
    QTest::newRow("special price above a category's goods")
        << Make("特", SpecialPrice, "类别:饮料", "5") << "特价5元高于可乐（690001）的售价3.5元。";
    // For SpendAndSave the fourth argument of Make is the threshold and the fifth the saving.
    QTest::newRow("满减 without threshold") << Make("满", SpendAndSave, "全场", "0", "1")
                                           << "请输入满减的门槛金额（大于0）。";
    QTest::newRow("满减 without saving") << Make("满", SpendAndSave, "全场", "100", "")
                                        << "请输入满减的优惠金额（大于0）。";
    QTest::newRow("满减 saving at threshold") << Make("满", SpendAndSave, "全场", "100", "100")
                                             << "满减的优惠金额须低于门槛金额。";
    QTest::newRow("满减 saving above threshold") << Make("满", SpendAndSave, "全场", "100", "120")
                                                << "满减的优惠金额须低于门槛金额。";
    QTest::newRow("满减 in mills") << Make("满", SpendAndSave, "全场", "100", "0.001")
                                  << "满减的金额最多两位小数。";
    // 0 and 1000 are the nearest integers outside the range, 1.5 is a fraction and x is no number.
    for (const char *n : {"0", "1.5", "1000", "x"}) {
      QTest::addRow("赠送 N %s", n)
          << Make("赠", BuyNGetOne, "690001", n) << "赠送活动的购买件数须为1到999的整数。";
    }
  }
  void badPromotionIsRefused() {
    QFETCH(Promotion, promotion);
    QFETCH(QString, reason);
    PromotionFixture f;
    // SavePromotion reports by its return value: the reason as text when it refuses, an empty
    // string when it has stored the promotion.
    QCOMPARE(SavePromotion(f.Db(), promotion), reason);
    QVERIFY(f.All("活动表").isEmpty());
  }

  // Limits that are accepted: the ends of the percent range, a special price at the selling
  // price and at zero, a saving just below the threshold.
  void edgePromotionsAreStored_data() {
    QTest::addColumn<Promotion>("promotion");
    QTest::newRow("percent 1") << Make("a", PercentOff, "690001", "1");
    QTest::newRow("percent 99") << Make("b", PercentOff, "690001", "99");
    QTest::newRow("special at selling price") << Make("c", SpecialPrice, "690001", "3.5");
    QTest::newRow("special at zero") << Make("d", SpecialPrice, "690001", "0");
    QTest::newRow("saving below threshold") << Make("e", SpendAndSave, "全场", "100", "99.99");
    // A category promotion among the barcode ones makes the comparison of scope and category below
    // meaningful.
    QTest::newRow("赠送 999") << Make("f", BuyNGetOne, "类别:零食", "999");
    QTest::newRow("name of 20") << Make(QString(20, QChar(u'活')), PercentOff, "690001", "5");
  }
  void edgePromotionsAreStored() {
    QFETCH(Promotion, promotion);
    PromotionFixture f;
    QCOMPARE(SavePromotion(f.Db(), promotion), QString());
    const QList<Promotion> stored = ReadPromotions(f.Db());
    // QCOMPARE leaves the test function when it fails, so stored[0] is never read from an empty
    // list.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].name, promotion.name);
    QCOMPARE(stored[0].kind, promotion.kind);
    QCOMPARE(stored[0].scope, promotion.scope);
    QCOMPARE(stored[0].barcodes, promotion.barcodes);
    QCOMPARE(stored[0].category, promotion.category);
    QCOMPARE(stored[0].start, promotion.start);
    QCOMPARE(stored[0].end, promotion.end);
  }

  // A second promotion may not take a name in use; the promotion itself keeps its name when
  // changed, and a renamed one takes its past sales along.
  void namesAreUnique() {
    PromotionFixture f;
    Save(f.Db(), Make("周末特价", SpecialPrice, "690001", "3"));
    QCOMPARE(SavePromotion(f.Db(), Make("周末特价", PercentOff, "690002", "10")),
             QStringLiteral("已有名为“周末特价”的活动，请换一个名称。"));
    QCOMPARE(f.All("活动表").size(), 1);

    // Taken from the table, not built with Make, so that saving it changes the existing row.
    // Column 数值 then holds the single entry 2.8; an added row would give two.
    Promotion changed = ReadPromotions(f.Db()).first();
    changed.value = "2.8";
    QCOMPARE(SavePromotion(f.Db(), changed), QString());
    // A past sale written directly, with only the name and the number. The name ties it to the
    // promotion, so the rename has to update it as well.
    f.Db().Exec(QStringLiteral("INSERT INTO \"活动销售\" (\"活动名称\", \"单号\") VALUES (?1, ?2)"),
                {QStringLiteral("周末特价"), QStringLiteral("1")});
    changed.name = "周末可乐";
    QCOMPARE(SavePromotion(f.Db(), changed), QString());
    QCOMPARE(f.Column("活动表", "数值"), QStringList{"2.8"});
    QCOMPARE(f.Column("活动销售", "活动名称"), QStringList{"周末可乐"});
  }

  // A change whose sales rename fails is not stored at all.
  void renameIsOneTransaction() {
    PromotionFixture f;
    Save(f.Db(), Make("旧名", SpecialPrice, "690001", "3"));
    f.Db().Exec(QStringLiteral("INSERT INTO \"活动销售\" (\"活动名称\", \"单号\") VALUES (?1, ?2)"),
                {QStringLiteral("旧名"), QStringLiteral("1")});
    // Only updates of 活动销售 fail, so the row in 活动表 could be changed on its own. Finding 旧名 there
    // afterwards proves that both writes are undone together.
    FailWrites(f.Db(), "活动销售", "UPDATE", "磁盘已满");
    Promotion renamed = ReadPromotions(f.Db()).first();
    renamed.name = "新名";
    // Looks for the database's text inside the returned message, whatever words stand around it.
    QVERIFY(SavePromotion(f.Db(), renamed).contains(QStringLiteral("磁盘已满")));
    StopFailingWrites(f.Db(), "活动销售");
    QCOMPARE(f.Column("活动表", "活动名称"), QStringList{"旧名"});
  }

  // State on the list and whether it prices, by the moment: dates inclusive, hours with the
  // end minute excluded, an evening across midnight, a stopped one never.
  void stateAndHours_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("runs");
    // These must equal the period that Make gives a promotion, because the test sets only hours
    // and the stop, not start and end.
    const QDate first(2019, 12, 1);
    const QDate last(2019, 12, 31);
    QTest::newRow("day before") << "" << "" << false << QDateTime(first.addDays(-1), QTime(23, 59, 59)) << "未开始" << false;
    QTest::newRow("first minute") << "" << "" << false << QDateTime(first, QTime(0, 0)) << "进行中" << true;
    QTest::newRow("last second") << "" << "" << false << QDateTime(last, QTime(23, 59, 59)) << "进行中" << true;
    QTest::newRow("midnight after") << "" << "" << false << QDateTime(last.addDays(1), QTime(0, 0)) << "已结束" << false;
    // Noon on the first day would otherwise be within the period, so the stop alone decides both
    // results.
    QTest::newRow("stopped") << "" << "" << true << QDateTime(first, QTime(12, 0)) << "已停止" << false;
    // Outside its hours a promotion still shows 进行中: the state goes by the dates and the stop,
    // while RunsAt looks at the hours too.
    QTest::newRow("before hours") << "18:00" << "20:00" << false << QDateTime(first, QTime(17, 59)) << "进行中" << false;
    QTest::newRow("hours begin") << "18:00" << "20:00" << false << QDateTime(first, QTime(18, 0)) << "进行中" << true;
    QTest::newRow("hours end excluded") << "18:00" << "20:00" << false << QDateTime(first, QTime(20, 0)) << "进行中" << false;
    // A start later than the end means the hours wrap past midnight: 23:30 is after 20:00, and
    // 1:59 is before 02:00, so both run.
    QTest::newRow("late evening") << "20:00" << "02:00" << false << QDateTime(first, QTime(23, 30)) << "进行中" << true;
    // The early hours count for their own calendar day. 1:59 on 1 December runs, although the
    // evening before it was outside the period.
    QTest::newRow("after midnight") << "20:00" << "02:00" << false << QDateTime(first, QTime(1, 59)) << "进行中" << true;
    QTest::newRow("morning") << "20:00" << "02:00" << false << QDateTime(first, QTime(2, 0)) << "进行中" << false;
  }
  void stateAndHours() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, stopped);
    QFETCH(QDateTime, moment);
    QFETCH(QString, state);
    QFETCH(bool, runs);
    Promotion p = Make("晚市", PercentOff, "690001", "10");
    // An empty text gives an invalid QTime, which is how a promotion without daily hours is
    // expressed.
    p.fromTime = QTime::fromString(from, "HH:mm");
    p.toTime = QTime::fromString(to, "HH:mm");
    p.stopped = stopped;
    QCOMPARE(p.StateAt(moment), state);
    QCOMPARE(p.RunsAt(moment), runs);
  }

  // Each kind on one line, and the best of several for the customer; with a member's rate
  // a promotion applies on its own unless it goes with member prices.
  void bestLinePrice_data() {
    QTest::addColumn<QList<Promotion>>("offers");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("promotion");
    QTest::addColumn<QString>("note");
    using L = QList<Promotion>;
    // The goods cost 10 each in all rows; rate is the percentage of that a member pays, so 100
    // means no member price and 90 means 9.
    const Promotion off20 = Make("八折", PercentOff, "690001", "20");
    const Promotion special = Make("特价", SpecialPrice, "690001", "2.5");
    const Promotion buy2 = Make("买二送一", BuyNGetOne, "690001", "2");
    const Promotion buy1 = Make("买一送一", BuyNGetOne, "690001", "1");
    Promotion off10Member = Make("会员九折", PercentOff, "690001", "10");
    off10Member.withMemberPrice = true;
    QTest::newRow("none") << L{} << "2" << 100 << "10" << "20" << "" << "";
    // 20 percent off 10 is 8, two cost 16, and the saving is 20 - 16 = 4.
    QTest::newRow("打折") << L{off20} << "2" << 100 << "8" << "16" << "八折" << "打折 省 4.00";
    QTest::newRow("特价") << L{special} << "2" << 100 << "2.5" << "5" << "特价" << "特价 省 15.00";
    // With buy two get one, items count in groups of three. One or two items complete no group, so
    // the promotion is not named either.
    QTest::newRow("赠送 1 item") << L{buy2} << "1" << 100 << "10" << "10" << "" << "";
    QTest::newRow("赠送 N items") << L{buy2} << "2" << 100 << "10" << "20" << "" << "";
    // Three items make one group: one is free and two are paid, 20 in all. The unit price stays
    // 10, so the saving shows only in the subtotal.
    QTest::newRow("赠送 N+1 items") << L{buy2} << "3" << 100 << "10" << "20" << "买二送一" << "赠送 省 10.00";
    // 6 / 3 = 2 free items, leaving 4 × 10 = 40.
    QTest::newRow("赠送 2N+2 items") << L{buy2} << "6" << 100 << "10" << "40" << "买二送一" << "赠送 省 20.00";
    QTest::newRow("best of 打折 and 特价") << L{off20, special} << "1" << 100 << "2.5" << "2.5" << "特价" << "特价 省 7.50";
    // Two at 2.5 cost 5, while one paid and one free cost 10; the lower subtotal wins. In the next
    // row 2 × 8 = 16 loses to that same 10.
    QTest::newRow("best of 特价 and 赠送 at 2") << L{special, buy1} << "2" << 100 << "2.5" << "5" << "特价" << "特价 省 15.00";
    QTest::newRow("best of 打折 and 赠送 at 2") << L{off20, buy1} << "2" << 100 << "10" << "10" << "买一送一" << "赠送 省 10.00";
    // 5 percent off gives 9.5, above the member's 9. The member price stands, with no promotion
    // named and no note.
    QTest::newRow("member price better") << L{Make("九五折", PercentOff, "690001", "5")} << "1" << 90 << "9" << "9" << "" << "";
    // The saving is measured from what the customer would pay without the promotion: 9 - 8 = 1,
    // not 10 - 8 = 2.
    QTest::newRow("promotion better than member") << L{off20} << "1" << 90 << "8" << "8" << "八折" << "打折 省 1.00";
    // With withMemberPrice the percentage comes off the member price: 9 × 0.9 = 8.1.
    QTest::newRow("stacked on member price") << L{off10Member} << "1" << 90 << "8.1" << "8.1" << "会员九折" << "打折 省 0.90";
    // Going with member prices gives no precedence: 8.1 loses to the 8 of the promotion that
    // starts from the full price.
    QTest::newRow("stacking one loses to plain") << L{off10Member, off20} << "1" << 90 << "8" << "8" << "八折" << "打折 省 1.00";
  }
  void bestLinePrice() {
    QFETCH(QList<Promotion>, offers);
    QFETCH(QString, quantity);
    QFETCH(int, rate);
    // offers is a local variable, so the elements behind the pointers live until the end of the
    // test.
    const PricedLine line = BestLinePrice(QStringLiteral("10"), quantity, rate, Pointers(offers));
    QTEST(line.price, "price");
    QTEST(line.subtotal, "subtotal");
    QTEST(line.promotion, "promotion");
    QTEST(line.Note(), "note");
  }

  // 满减 at, below and above its threshold; the best of two; member-priced lines count
  // only for one that goes with member prices; goods outside it do not count.
  void spendAndSave_data() {
    QTest::addColumn<QList<Promotion>>("offers");
    QTest::addColumn<QStringList>("subtotals");  // of 690001, 690003 (零食), 690002
    QTest::addColumn<bool>("memberPriced");
    QTest::addColumn<QString>("text");
    using L = QList<Promotion>;
    const Promotion shop100 = Make("满百减十", SpendAndSave, "全场", "100", "10");
    const Promotion shop200 = Make("满二百减三十", SpendAndSave, "全场", "200", "30");
    const Promotion snacks = Make("零食满减", SpendAndSave, "类别:零食", "50", "5");
    // Differs from shop100 only in this flag, so the last two rows show its effect alone.
    Promotion member = shop100;
    member.withMemberPrice = true;
    // 50 + 49.99 = 99.99, one cent short of the threshold.
    QTest::newRow("below") << L{shop100} << QStringList{"50", "49.99", "0"} << false << "";
    QTest::newRow("at") << L{shop100} << QStringList{"50", "50", "0"} << false << "满100减10，已优惠 10.00";
    // 200 is twice the threshold, yet the saving is still 10: it is given once, not for each 100
    // spent.
    QTest::newRow("above") << L{shop100} << QStringList{"150", "50", "0"} << false << "满100减10，已优惠 10.00";
    // 200 reaches both thresholds, and the larger saving is taken.
    QTest::newRow("best of two") << L{shop100, shop200} << QStringList{"150", "50", "0"} << false << "满200减30，已优惠 30.00";
    // The sale comes to 159, but only the 49 of 零食 counts toward the 50.
    QTest::newRow("only covered goods") << L{snacks} << QStringList{"100", "49", "10"} << false << "";
    QTest::newRow("covered goods reach") << L{snacks} << QStringList{"0", "50", "0"} << false << "满50减5，已优惠 5.00";
    QTest::newRow("member lines not counted") << L{shop100} << QStringList{"100", "0", "0"} << true << "";
    QTest::newRow("member lines counted") << L{member} << QStringList{"100", "0", "0"} << true << "满100减10，已优惠 10.00";
  }
  void spendAndSave() {
    QFETCH(QList<Promotion>, offers);
    QFETCH(QStringList, subtotals);
    QFETCH(bool, memberPriced);
    QFETCH(QString, text);
    const QList<SpendLine> lines = {{"690001", "饮料", subtotals[0], "1", memberPriced},
                                    {"690003", "零食", subtotals[1], "1", memberPriced},
                                    {"690002", "饮料", subtotals[2], "1", memberPriced}};
    // No value comes back when no threshold is reached; the comparison turns that into an empty
    // text.
    const std::optional<SpendSaving> saving = BestSpendSaving(lines, Pointers(offers));
    QCOMPARE(saving ? saving->Text() : QString(), text);
  }

  // The counter reads the day's promotions once; a category promotion finds the line's goods
  // by their stock category; one stopped after the refresh still prices until the next.
  void counterPricingFollowsRefresh() {
    PromotionFixture f;
    // Must stay the first one saved, since the test later stops the first promotion it reads back.
    Save(f.Db(), Make("零食八折", PercentOff, "类别:零食", "20"));
    Save(f.Db(), Make("可乐特价", SpecialPrice, "690001", "3"));
    Promotion january = Make("一月", SpecialPrice, "690002", "1");
    january.start = QDate(2020, 1, 1);
    january.end = QDate(2020, 1, 31);
    Save(f.Db(), january);
    CounterPricing pricing(f.Db());
    // The last minute of December: the two December promotions are in force and the one for
    // January is not, hence a count of 2.
    pricing.Refresh(QDateTime(QDate(2019, 12, 31), QTime(23, 59)));
    QCOMPARE(pricing.Count(), 2);
    // 8.8 × 0.8 = 7.04. The call passes no category, so the 零食 promotion must find it by the
    // barcode.
    QCOMPARE(pricing.PriceLine("690003", "薯片", "8.8", "1", 100).price, QStringLiteral("7.04"));
    QCOMPARE(pricing.PriceLine("690001", "可乐", "3.5", "1", 100).price, QStringLiteral("3"));
    QCOMPARE(pricing.PriceLine("690002", "橙汁", "6", "1", 100).price, QStringLiteral("6"));

    // Stops the promotion in the database only; pricing is not told and keeps what it read.
    QCOMPARE(StopPromotion(f.Db(), ReadPromotions(f.Db()).first().rowid), QString());
    QCOMPARE(pricing.PriceLine("690003", "薯片", "8.8", "1", 100).price, QStringLiteral("7.04"));
    // The same moment as before, so the changed price can come only from the stop.
    pricing.Refresh(QDateTime(QDate(2019, 12, 31), QTime(23, 59)));
    QCOMPARE(pricing.PriceLine("690003", "薯片", "8.8", "1", 100).price, QStringLiteral("8.8"));
    // Midnight ends the December promotions and starts the January one, so 可乐 returns to 3.5 and
    // 橙汁 falls to 1.
    pricing.Refresh(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    QCOMPARE(pricing.PriceLine("690001", "可乐", "3.5", "1", 100).price, QStringLiteral("3.5"));
    QCOMPARE(pricing.PriceLine("690002", "橙汁", "6", "1", 100).price, QStringLiteral("1"));
  }

  // 优惠项目 holds the names in order of use, cut to its 26 characters.
  void discountItemsText_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QStringList{"可乐特价"} << "可乐特价";
    QTest::newRow("two") << QStringList{"可乐特价", "满百减十"} << "可乐特价、满百减十";
    // The separator counts too: 12 + 1 + 13 = 26.
    QTest::newRow("fits exactly") << QStringList{QString(12, 'a'), QString(13, 'b')}
                                  << QString(12, 'a') + "、" + QString(13, 'b');
    // The first two names take 25 characters and "、c" would make 27. The name that doesn't fit is
    // replaced by 等, giving exactly 26.
    QTest::newRow("too many") << QStringList{QString(12, 'a'), QString(12, 'b'), "c"}
                              << QString(12, 'a') + "、" + QString(12, 'b') + "等";
    // A single name has nothing to leave out, so it is cut at 26 without 等.
    QTest::newRow("one too long") << QStringList{QString(30, 'x')} << QString(26, 'x');
  }
  void discountItemsText() {
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(DiscountItemsText(names), text);
    QVERIFY(DiscountItemsText(names).size() <= DiscountItemsLength);
  }
};

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestPromotionRules)
#include "tst_promotion_rules.moc"
