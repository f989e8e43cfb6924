/*
 * Runs the held-sale functions against a database and compares what comes back. Line and Sale
 * build a sale in memory, Store writes it and returns its id, and the tests read it again through
 * ReadHeldSale or HeldSalesOfTill. Taking a sale back does not delete its record: TakeHeldSale
 * marks it onGrid, and it leaves that state when the sale is stored again under the same id. Each
 * test that stores something makes its own SalesFixture, while the tests of the day limit and the
 * messages work on values in memory alone.
 */
#include <QtTest>

#include "held/held_recall.h"
#include "held/held_records.h"
#include "sales/sales_fixture_helper.h"
#include "store/value_text.h"

using held::HeldSale;
using sales::SaleLineState;

namespace {

// The 7 seconds matter: a stored heldAt must come back with them, while the list shows only 09:40.
const QDateTime Morning(QDate(2019, 1, 5), QTime(9, 40, 7));

// Both prices start equal, so a test can tell afterwards which of the two a recall replaced.
SaleLineState Line(const QString &barcode, const QString &name, const QString &price,
                   const QString &quantity = QStringLiteral("1")) {
  SaleLineState line;
  line.barcode = barcode;
  line.name = name;
  line.sellingPrice = price;
  line.price = price;
  line.quantity = quantity;
  return line;
}

// The id stays empty, which makes StoreHeldSale give the sale a new one. The total is taken as
// given and not summed from the lines, so a caller has to work it out: 3 × 2.5 + 10 is passed as
// 17.5.
HeldSale Sale(int till, QList<SaleLineState> lines, const QString &total) {
  HeldSale sale;
  sale.tillId = till;
  sale.till = QStringLiteral("%1号收银台").arg(till);
  sale.heldAt = Morning;
  sale.operatorName = QStringLiteral("anna");
  sale.memberCard = QStringLiteral("M01");
  sale.totalAmount = total;
  sale.lines = std::move(lines);
  return sale;
}

// Stops the whole run with qFatal when storing fails. QCOMPARE cannot be used here, because it
// leaves the function with a plain return and this one has to return an id.
QString Store(store::Database &db, const HeldSale &sale) {
  QString id;
  const QString failure = held::StoreHeldSale(db, sale, &id);
  if (!failure.isEmpty()) qFatal("not held: %s", qPrintable(failure));
  return id;
}

QStringList Names(const QList<SaleLineState> &lines) {
  QStringList names;
  for (const SaleLineState &line : lines) names.append(line.name);
  return names;
}

}  // namespace

// Lets lists of lines be columns of the data table in recallMessages_data. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(sales::SaleLineState)

class HeldRecordsTest : public QObject {
  Q_OBJECT
 private slots:
  // Till 2's sale is stored between the two of till 1, so the check covers both the filter by till
  // and the order, oldest first.
  void heldSaleIsStoredWholeAndEachTillSeesItsOwn() {
    SalesFixture f;
    HeldSale first = Sale(1, {Line("A", "铅笔", "2.5", "3"), Line("B", "本子", "10")}, "17.5");
    // The fields are filled by position: the 500 is the one read back as value below.
    first.saleDiscount = discounts::CounterDiscount{discounts::DiscountKind::SaleAmount,
                                                    10000,
                                                    500,
                                                    QStringLiteral("老顾客"),
                                                    QStringLiteral("anna"),
                                                    std::nullopt,
                                                    0};
    const QString a = Store(f.Db(), first);
    const QString b = Store(f.Db(), Sale(2, {Line("C", "橡皮", "1")}, "1"));
    const QString c = Store(f.Db(), Sale(1, {Line("C", "橡皮", "1")}, "1"));
    // All three pairs are compared, since a != b and b != c would still let a equal c.
    QVERIFY(a != b && b != c && a != c);

    const QList<HeldSale> tillOne = held::HeldSalesOfTill(f.Db(), 1);
    QCOMPARE(tillOne.size(), 2);
    QCOMPARE(tillOne[0].id, a);
    QCOMPARE(tillOne[1].id, c);
    QCOMPARE(held::HeldSalesOfTill(f.Db(), 2).size(), 1);
    QCOMPARE(held::HeldSalesOfTill(f.Db(), 3).size(), 0);

    const HeldSale &read = tillOne[0];
    QCOMPARE(read.till, QStringLiteral("1号收银台"));
    QCOMPARE(read.heldAt, Morning);
    QCOMPARE(read.operatorName, QStringLiteral("anna"));
    QCOMPARE(read.memberCard, QStringLiteral("M01"));
    QCOMPARE(read.totalAmount, QStringLiteral("17.5"));
    QVERIFY(!read.onGrid);
    QVERIFY(read.contentRead);
    QCOMPARE(Names(read.lines), QStringList({"铅笔", "本子"}));
    QCOMPARE(read.lines[0].quantity, QStringLiteral("3"));
    QVERIFY(read.saleDiscount.has_value());
    QCOMPARE(read.saleDiscount->value, 500);
    // Column reads the whole table, so the counts cover both tills in the order stored: 2 lines,
    // then 1 and 1.
    QCOMPARE(sales_fixture::Column(f.Db(), store::HeldSalesTable, "行数"),
             QStringList({"2", "1", "1"}));
    QCOMPARE(sales_fixture::Column(f.Db(), store::HeldSalesTable, "状态"),
             QStringList({"挂起", "挂起", "挂起"}));
  }

  void recalledSaleIsMarkedAndHeldAgainInItsOwnRecord() {
    SalesFixture f;
    const QString first = Store(f.Db(), Sale(1, {Line("A", "铅笔", "2.5")}, "2.5"));
    const QString second = Store(f.Db(), Sale(1, {Line("B", "本子", "10")}, "10"));
    // This copy keeps the id and the state from before the recall, and is what gets stored again
    // further down. The variable does not get in the way of held::, as a name before :: is looked
    // up only among namespaces and types.
    HeldSale held = held::ReadHeldSale(f.Db(), first).value();
    const QDateTime recalled = Morning.addSecs(600);
    // Every line comes back and none is left, so there is no second record and nullptr can stand
    // for its id.
    QCOMPARE(held::TakeHeldSale(f.Db(), held, held.lines, {}, recalled, nullptr), QString());
    HeldSale marked = held::ReadHeldSale(f.Db(), first).value();
    QVERIFY(marked.onGrid);
    QCOMPARE(marked.recalledAt, recalled);

    // Held again with another line, by another cashier, an hour later.
    held.lines.append(Line("C", "橡皮", "1"));
    // 2.5 for the first line plus 1 for the new one.
    held.totalAmount = QStringLiteral("3.5");
    held.operatorName = QStringLiteral("bob");
    // The later time is set so that the check on heldAt below can show that the record keeps its
    // first one.
    held.heldAt = Morning.addSecs(3600);
    QString id;
    QCOMPARE(held::StoreHeldSale(f.Db(), held, &id), QString());
    QCOMPARE(id, first);
    const QList<HeldSale> all = held::HeldSalesOfTill(f.Db(), 1);
    QCOMPARE(all.size(), 2);
    // The sale keeps its place before the second one, as it went back into its old record instead
    // of being added at the end.
    QCOMPARE(all[0].id, first);
    QCOMPARE(all[1].id, second);
    QVERIFY(!all[0].onGrid);
    QVERIFY(!all[0].recalledAt.isValid());
    // It has waited since it was first held.
    QCOMPARE(all[0].heldAt, Morning);
    QCOMPARE(all[0].operatorName, QStringLiteral("bob"));
    QCOMPARE(all[0].totalAmount, QStringLiteral("3.5"));
    QCOMPARE(Names(all[0].lines), QStringList({"铅笔", "橡皮"}));
  }

  // A sale recalled from a record that is gone meanwhile is still held, as a new record.
  void heldAgainAfterItsRecordWentIsStoredAnew() {
    SalesFixture f;
    HeldSale sale = Sale(1, {Line("A", "铅笔", "2.5")}, "2.5");
    sale.id = Store(f.Db(), sale);
    QCOMPARE(held::DropHeldSale(f.Db(), sale.id), QString());
    QString id;
    QCOMPARE(held::StoreHeldSale(f.Db(), sale, &id), QString());
    // The new record takes the id the sale still carries, so an id held by the caller stays valid.
    QCOMPARE(id, sale.id);
    QCOMPARE(held::HeldSalesOfTill(f.Db(), 1).size(), 1);
  }

  void linesThatCannotComeBackStayHeld() {
    SalesFixture f;
    const HeldSale sale = Sale(
        1, {Line("A", "铅笔", "2.5"), Line("B", "本子", "10"), Line("C", "橡皮", "1")}, "13.5");
    const QString id = Store(f.Db(), sale);
    QString leftId;
    const HeldSale stored = held::ReadHeldSale(f.Db(), id).value();
    QCOMPARE(held::TakeHeldSale(f.Db(), stored, {sale.lines[0], sale.lines[2]}, {sale.lines[1]},
                                Morning, &leftId),
             QString());
    QVERIFY(!leftId.isEmpty());
    const QList<HeldSale> all = held::HeldSalesOfTill(f.Db(), 1);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0].id, id);
    QVERIFY(all[0].onGrid);
    QCOMPARE(Names(all[0].lines), QStringList({"铅笔", "橡皮"}));
    QCOMPARE(all[1].id, leftId);
    QVERIFY(!all[1].onGrid);
    QCOMPARE(Names(all[1].lines), QStringList({"本子"}));
    QCOMPARE(all[1].memberCard, QStringLiteral("M01"));
    QCOMPARE(all[1].heldAt, Morning);
    // The total of 13.5 was for all three lines, so the record with the one left line has none.
    QCOMPARE(all[1].totalAmount, QString());
  }

  void takingAGoneRecordStoresNothing() {
    SalesFixture f;
    HeldSale sale = Sale(1, {Line("A", "铅笔", "2.5"), Line("B", "本子", "10")}, "12.5");
    sale.id = Store(f.Db(), sale);
    QCOMPARE(held::DropHeldSale(f.Db(), sale.id), QString());
    // A marker value: finding it unchanged shows that the call did not write to leftId when it
    // failed.
    QString leftId = QStringLiteral("untouched");
    QCOMPARE(held::TakeHeldSale(f.Db(), sale, {sale.lines[0]}, {sale.lines[1]}, Morning, &leftId),
             held::HeldSaleGone);
    QCOMPARE(leftId, QStringLiteral("untouched"));
    // Zero also rules out a record made for the line that was to be left.
    QCOMPARE(f.Db().RecordCount(store::HeldSalesTable), 0);
  }

  // The checkout removes the record inside its own transaction: when that fails, the held
  // sale is still there.
  void removalGoesWithTheTransactionItIsIn() {
    SalesFixture f;
    const QString id = Store(f.Db(), Sale(1, {Line("A", "铅笔", "2.5")}, "2.5"));
    const QString failure = store::RunInTransaction(f.Db(), [&] {
      held::RemoveHeldRecord(f.Db(), id);
      // Thrown after the removal, so the record can only be found below if the removal was rolled
      // back. RunInTransaction hands the error's text back as its result.
      throw store::DbError(QStringLiteral("磁盘已满"));
    });
    QCOMPARE(failure, QStringLiteral("磁盘已满"));
    QVERIFY(held::ReadHeldSale(f.Db(), id).has_value());
    QCOMPARE(store::RunInTransaction(f.Db(), [&] { held::RemoveHeldRecord(f.Db(), id); }),
             QString());
    QVERIFY(!held::ReadHeldSale(f.Db(), id).has_value());
  }

  void damagedContentIsListedButNotRead() {
    SalesFixture f;
    const QString id =
        Store(f.Db(), Sale(1, {Line("A", "铅笔", "2.5"), Line("B", "本子", "10")}, "12.5"));
    // The JSON breaks off inside the first line. There is no WHERE, which is enough here because
    // the table holds one record.
    f.Db().Exec(
        QStringLiteral("UPDATE %1 SET \"内容\" = ?1").arg(store::Quoted(store::HeldSalesTable)),
        {QStringLiteral("{\"lines\":[{\"barcode\"")});
    const HeldSale read = held::ReadHeldSale(f.Db(), id).value();
    QVERIFY(!read.contentRead);
    // The content no longer yields any line, so this 2 has to come from elsewhere in the record.
    QCOMPARE(read.lines.size(), 2);
    QCOMPARE(held::ListRowTexts(read, Morning).last(), QStringLiteral("内容无法读取"));
  }

  void recallTakesTodaysSellingPriceAndLeavesGoneGoods() {
    SalesFixture f;
    f.AddStock({{"条码", "A"}, {"商品名称", "铅笔"}, {"售价", "2.80"}});
    // Same barcode, another goods: the line's goods is the one with its name.
    f.AddStock({{"条码", "B"}, {"商品名称", "笔记本"}, {"售价", "12"}});
    // Unpriced since: the line keeps the price it was sold at.
    f.AddStock({{"条码", "C"}, {"商品名称", "橡皮"}, {"售价", ""}});
    // One line for each outcome: A returns at today's price, B is left because the name differs, C
    // returns at its old price, and D is left because no stock record has its barcode.
    const HeldSale sale = Sale(1,
                               {Line("A", "铅笔", "2.5"), Line("B", "本子", "10"),
                                Line("C", "橡皮", "1"), Line("D", "尺子", "3")},
                               "16.5");
    const held::RecallPlan plan = held::PlanRecall(f.Db(), sale);
    QCOMPARE(Names(plan.back), QStringList({"铅笔", "橡皮"}));
    // Compared as text: the price comes over as the stock record writes it, with its trailing
    // zero.
    QCOMPARE(plan.back[0].sellingPrice, QStringLiteral("2.80"));
    QCOMPARE(plan.back[1].sellingPrice, QStringLiteral("1"));
    // The price it stood at when held stays, for the notice.
    QCOMPARE(plan.back[0].price, QStringLiteral("2.5"));
    QCOMPARE(Names(plan.left), QStringList({"本子", "尺子"}));
  }

  // The limit is exclusive: 86400 seconds is not yet over a day, 86401 is.
  void overADay_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("just held") << qint64(0) << false;
    QTest::newRow("exactly a day") << qint64(86400) << false;
    QTest::newRow("a day and a second") << qint64(86401) << true;
    QTest::newRow("a week") << qint64(7 * 86400) << true;
  }
  void overADay() {
    QFETCH(qint64, seconds);
    QFETCH(bool, flagged);
    QCOMPARE(held::HeldOverADay(Morning, Morning.addSecs(seconds)), flagged);
    HeldSale sale = Sale(1, {Line("A", "铅笔", "2.5")}, "2.5");
    // The amount is shown with two decimals, 2.5 as 2.50, and the last text is empty when there is
    // nothing to remark.
    QCOMPARE(
        held::ListRowTexts(sale, Morning.addSecs(seconds)),
        QStringList({"2019-01-05 09:40", "anna", "1", "2.50", "M01", flagged ? "超过一天" : ""}));
    sale.onGrid = true;
    // Both remarks can apply at once and are then joined in one text, the age first.
    QCOMPARE(held::ListRowTexts(sale, Morning.addSecs(seconds)).last(),
             flagged ? QStringLiteral("超过一天，取出未结") : QStringLiteral("取出未结"));
  }

  void recallMessages_data() {
    QTest::addColumn<QList<SaleLineState>>("held");
    QTest::addColumn<QList<SaleLineState>>("now");
    QTest::addColumn<QList<SaleLineState>>("left");
    QTest::addColumn<QString>("message");
    const QList<SaleLineState> two = {Line("A", "铅笔", "2.5"), Line("B", "本子", "10")};
    QTest::newRow("nothing changed")
        << two << two << QList<SaleLineState>() << QStringLiteral("提示：已取单，共2行。");
    // Written the other way, the same price.
    QTest::newRow("same price, other text")
        << two << QList<SaleLineState>{Line("A", "铅笔", "2.50"), Line("B", "本子", "10.000")}
        << QList<SaleLineState>() << QStringLiteral("提示：已取单，共2行。");
    // Only the changed line is named, with both prices at two decimals: 10 and 9.5 read
    // 10.00→9.50.
    QTest::newRow("a price changed")
        << two << QList<SaleLineState>{Line("A", "铅笔", "2.5"), Line("B", "本子", "9.5")}
        << QList<SaleLineState>()
        << QStringLiteral("提示：已取单，共2行。价格已变：本子 10.00→9.50，请告知顾客。");
    // 橡皮 is left on two lines but named once, and the 1 in the message counts the lines that came
    // back.
    QTest::newRow("goods gone, a price changed")
        << QList<SaleLineState>{two[0]} << QList<SaleLineState>{Line("A", "铅笔", "3")}
        << QList<SaleLineState>{Line("C", "橡皮", "1"), Line("C", "橡皮", "1"),
                                Line("D", "尺子", "3")}
        << QStringLiteral(
               "错误：“橡皮”、“尺子”已不在库存中，不能取回，仍留在挂单中；其余1行已取回。"
               "价格已变：铅笔 2.50→3.00，请告知顾客。");
  }
  // The number of lines returned is passed separately, because PriceChanges reports changes and
  // not how many lines there are.
  void recallMessages() {
    QFETCH(QList<SaleLineState>, held);
    QFETCH(QList<SaleLineState>, now);
    QFETCH(QList<SaleLineState>, left);
    QFETCH(QString, message);
    QCOMPARE(held::RecallMessage(int(now.size()), held::PriceChanges(held, now), left), message);
  }

  // With no line returned there is no count and no price to report, so this message has its own
  // function.
  void nothingBackNamesTheGoods() {
    QCOMPARE(held::NothingBackMessage({Line("D", "尺子", "3")}),
             QStringLiteral("错误：“尺子”已不在库存中，这张挂单不能取回，仍留在挂单中。"));
  }
};

// Starts a QCoreApplication without a window system. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(HeldRecordsTest)
#include "tst_held_records.moc"
