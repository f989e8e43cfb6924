/*
 * Checks how much of which goods is suggested for purchase, and from whom. QuantityForCover and
 * ReadCoverDays are tested on plain values; the other tests fill a fresh shop and read
 * PurchaseSuggestions through Listed, which turns the whole list into one text so that order,
 * supplier, quantity and reason are compared at once. Goods with a stock level are judged by it,
 * the others by their sales of the last 30 days. Quantities are whole thousandths, so 1000 is one
 * piece or one kilogram.
 */
#include <QtTest>

#include "reorder/purchase_suggestions.h"
#include "reorder/stock_levels.h"
#include "reorder_fixture_helper.h"
#include "weighed/line_quantity.h"

using namespace reorder;

namespace {

const QString Fresh = QStringLiteral("鲜丰食品");
const QString Other = QStringLiteral("华联批发");
const QDate Today(2026, 3, 31);

// Keeps the order of the list, so a change in sorting fails the tests too. Goods without a
// supplier show as a leading colon.
QString Listed(const QList<Suggestion> &suggestions) {
  QStringList texts;
  for (const Suggestion &s : suggestions) {
    texts.append(QStringLiteral("%1:%2=%3(%4)")
                     .arg(s.supplier, s.name, weighed::QuantityText(s.quantity), s.reason));
  }
  return texts.join(QLatin1Char(' '));
}

}  // namespace

class PurchaseSuggestionsTest : public QObject {
  Q_OBJECT
 private slots:
  void quantityForCover_data() {
    QTest::addColumn<qint64>("sold");
    QTest::addColumn<int>("cover");
    QTest::addColumn<qint64>("stock");
    QTest::addColumn<bool>("weighed");
    QTest::addColumn<qint64>("quantity");
    // 90 sold in 30 days are 3 a day; 7 days need 21, and 5 in stock leave 16 to buy.
    QTest::newRow("90 a month, a week's cover, 5 in stock") << 90000LL << 7 << 5000LL << false << 16000LL;
    QTest::newRow("stock covers it") << 90000LL << 7 << 21000LL << false << 0LL;
    // 10 ÷ 30 × 7 = 2.333…, which becomes 3 pieces here and 2.334 kg in the weighed row below:
    // rounding goes up in both, never short of the cover.
    QTest::newRow("rounded up to a whole piece") << 10000LL << 7 << 0LL << false << 3000LL;
    QTest::newRow("weighed to the gram, up") << 10000LL << 7 << 0LL << true << 2334LL;
    // Stock below zero adds to the order: 10 for the cover and 2 already owed make 12.
    QTest::newRow("sold below zero stock") << 30000LL << 10 << -2000LL << false << 12000LL;
    QTest::newRow("nothing sold") << 0LL << 7 << 0LL << false << 0LL;
    QTest::newRow("more returned than sold") << -3000LL << 7 << 0LL << false << 0LL;
  }
  void quantityForCover() {
    QFETCH(qint64, sold);
    QFETCH(int, cover);
    QFETCH(qint64, stock);
    QFETCH(bool, weighed);
    QFETCH(qint64, quantity);
    QCOMPARE(QuantityForCover(sold, cover, stock, weighed), quantity);
  }

  void coverDays_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("days");
    QTest::newRow("seven") << "7" << 7;
    QTest::newRow("full width") << "１４" << 14;
    QTest::newRow("a year") << "365" << 365;
    // 0 days stands for input that is refused; whole numbers up to 365 are taken, full-width
    // digits included.
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("beyond a year") << "366" << 0;
    QTest::newRow("decimal") << "7.5" << 0;
    QTest::newRow("letters") << "一周" << 0;
    QTest::newRow("empty") << "" << 0;
  }
  void coverDays() {
    QFETCH(QString, typed);
    QFETCH(int, days);
    QCOMPARE(ReadCoverDays(typed), days);
  }

  void coverDaysAreTheShops() {
    ReorderFixture f;
    QCOMPARE(StoredCoverDays(*f.db), DefaultCoverDays);
    StoreCoverDays(*f.db, 12);
    QCOMPARE(StoredCoverDays(*f.db), 12);
    QCOMPARE(f.Count(store::ShopSettingsTable), 1);
    StoreCoverDays(*f.db, 12);
    // Storing again replaces the shop's one record and adds no second.
    QCOMPARE(f.Count(store::ShopSettingsTable), 1);
    // A value put there by hand that is no number of days is the default.
    f.db->Exec(QStringLiteral("UPDATE \"店铺设置\" SET \"值\" = '两周'"));
    QCOMPARE(StoredCoverDays(*f.db), DefaultCoverDays);
  }

  // Levels rule where they are set: up to the upper level, or the lower one without it.
  void fromLevels() {
    ReorderFixture f;
    f.Buy(Fresh, {{"6901", "可乐", "2", "4"}, {"6902", "雪碧", "2", "10"}, {"6903", "芬达", "2", "3"}},
          QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    QCOMPARE(SaveStockLevel(*f.db, {"6901", "可乐"}, "5", "30"), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6902", "雪碧"}, "10", "30"), QString());
    QCOMPARE(SaveStockLevel(*f.db, {"6903", "芬达"}, "6", ""), QString());
    // 雪碧 is at its level, not below: no order, even though it sells.
    for (int day = 1; day <= 20; ++day) f.Sell("6902", "雪碧", "0", Today.addDays(-day), day);
    const QList<Suggestion> s = PurchaseSuggestions(*f.db, Today, 7);
    // 可乐 goes from 4 up to 30, which is 26; 芬达 has no upper level and goes from 3 up to its lower
    // level, 6.
    QCOMPARE(Listed(s), QStringLiteral("鲜丰食品:可乐=26(低于下限) 鲜丰食品:芬达=3(低于下限)"));
    QCOMPARE(s[0].price, 2000);
    // 26 pieces at 2 make 52, in thousandths 52000.
    QCOMPARE(s[0].Amount(), 52000);
    QCOMPARE(s[0].stock, 4000);
  }

  // A generated month of sales: only the last 30 days count, returns come off, and each goods
  // goes to the supplier of its newest purchase.
  void fromSalesOfTheLastThirtyDays_data() {
    QTest::addColumn<int>("cover");
    QTest::addColumn<qsizetype>("lookUpAlone");
    // Both ways of finding the supplier must give the same list, so each cover is run twice; a
    // limit of 0 forces the walk.
    QTest::addColumn<QString>("listed");
    // Each supplier found goods by goods, and by one walk over the purchases.
    for (const qsizetype alone : {GoodsLookedUpAlone, qsizetype(0)}) {
      const char *way = alone > 0 ? "looked up" : "walked";
      // 雪碧 18 ÷ 30 × 7 = 4.2, up to 5; 可乐 21 − 5 in stock = 16; 苹果 7 ÷ 30 × 7 = 1.6333…, up to
      // 1.634.
      QTest::addRow("a week, %s", way) << 7 << alone
          << "华联批发:雪碧=5(近30天销量) 鲜丰食品:可乐=16(近30天销量) 鲜丰食品:苹果=1.634(近30天销量)";
      QTest::addRow("two weeks, %s", way) << 14 << alone
          << "华联批发:雪碧=9(近30天销量) 鲜丰食品:可乐=37(近30天销量) 鲜丰食品:苹果=3.267(近30天销量)";
      // 可乐 is missing here: one day needs 3, and 5 are in stock.
      QTest::addRow("one day, %s", way) << 1 << alone
          << "华联批发:雪碧=1(近30天销量) 鲜丰食品:苹果=0.234(近30天销量)";
    }
  }
  void fromSalesOfTheLastThirtyDays() {
    QFETCH(int, cover);
    QFETCH(qsizetype, lookUpAlone);
    QFETCH(QString, listed);
    ReorderFixture f;
    f.MakeWeighed("2100001", 1);
    f.Buy(Other, {{"6901", "可乐", "2", "40"}}, QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    // Five days newer than the purchase from 华联批发, so 可乐 must be listed under 鲜丰食品.
    f.Buy(Fresh, {{"6901", "可乐", "2", "60"}, {"2100001", "苹果", "6", "5"}},
          QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
    // 芬达 is bought but never sold and has no level, so it must not be listed.
    f.Buy(Other, {{"6902", "雪碧", "2", "20"}, {"6903", "芬达", "2", "1"}},
          QDateTime(QDate(2026, 1, 26), QTime(9, 0)));
    // One counter for all sales, as Sell dates them all at 10:00 and two goods sold on the same
    // day would otherwise share a number.
    int serial = 0;
    // 3 可乐 a day for the 30 days up to today, and 50 more the day before they begin.
    for (int day = 0; day < 30; ++day) f.Sell("6901", "可乐", "3", Today.addDays(-day), ++serial);
    // The 30 days run from 2 to 31 March and this sale falls on 1 March; counted in, it would make
    // 140 sold instead of 90.
    f.Sell("6901", "可乐", "50", Today.addDays(-30), ++serial);
    // 雪碧: 20 sold, 2 of them brought back.
    f.Sell("6902", "雪碧", "20", Today.addDays(-10), ++serial);
    // The return line below needs its table to exist first. It is put in without a header, so the
    // line alone has to bring 雪碧 from 20 down to 18.
    store::EnsureReturnTables(*f.db, 2026);
    f.db->Exec(QStringLiteral("INSERT INTO \"2026退货详单\" (\"单号\", \"条码\", \"商品名称\", \"数量\") "
                              "VALUES ('2026033010T0001', '6902', '雪碧', '2')"));
    // 苹果: 7 kg sold by the gram.
    f.Sell("2100001", "苹果", "4.2", Today.addDays(-3), ++serial);
    f.Sell("2100001", "苹果", "2.8", Today, ++serial);
    // Stock now: 可乐 100 − 140 = −40, kept at 5 by hand; 苹果 5 − 7 set to 0.
    f.db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '5' WHERE \"条码\" = '6901'"));
    f.db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '0' WHERE \"条码\" = '2100001'"));
    // Sell writes only the sale's header and line, so the stock the expected quantities start from
    // is set by hand.
    f.db->Exec(QStringLiteral("UPDATE \"库存表\" SET \"数量\" = '0' WHERE \"条码\" = '6902'"));

    const QList<Suggestion> s = PurchaseSuggestions(*f.db, Today, cover, lookUpAlone);
    QCOMPARE(Listed(s), listed);
    for (const Suggestion &one : s) {
      QCOMPARE(one.reason, SalesReason);
      if (one.name == QStringLiteral("可乐")) QCOMPARE(one.sold, 90000);
      if (one.name == QStringLiteral("雪碧")) QCOMPARE(one.sold, 18000);
    }
  }

  void goodsNeverBoughtComeLastWithoutSupplier() {
    ReorderFixture f;
    // Written straight into the stock table, with no purchase behind it, so there is no supplier
    // to find.
    f.db->Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\", \"商品名称\", \"进价\", \"数量\") "
                              "VALUES ('6999', '赠送水', '1', '0')"));
    f.Buy(Fresh, {{"6901", "可乐", "2", "1"}}, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    f.Sell("6999", "赠送水", "30", Today, 1);
    f.Sell("6901", "可乐", "30", Today, 2);
    // Each sold 30, so 7 are needed: 可乐 has 1 in stock and gets 6, 赠送水 has none and gets 7. The
    // empty supplier is listed last, although an empty text would sort first.
    QCOMPARE(Listed(PurchaseSuggestions(*f.db, Today, 7)),
             QStringLiteral("鲜丰食品:可乐=6(近30天销量) :赠送水=7(近30天销量)"));
  }
};

QTEST_GUILESS_MAIN(PurchaseSuggestionsTest)
#include "tst_purchase_suggestions.moc"
