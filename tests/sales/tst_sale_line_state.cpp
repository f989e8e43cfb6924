/*
 * Checks that sale lines written as JSON text read back with no field lost, and that damaged text
 * is refused. Each round-trip row starts from the line Plain makes, changes the part under test,
 * and goes through LineStatesText and ReadLineStatesText before CompareLines checks it. Weighing,
 * discount and approvals are unset in the plain line, so the rows also show that a missing part
 * stays missing.
 */
#include <QJsonDocument>
#include <QtTest>

#include "sales/sale_line_state.h"

using sales::SaleLineState;

namespace {

// The selling price 3 and the price 2.7 differ on purpose of the check: equal values would hide
// the two fields being swapped.
SaleLineState Plain() {
  SaleLineState line;
  line.barcode = QStringLiteral("6901");
  line.name = QStringLiteral("可乐");
  line.unit = QStringLiteral("瓶");
  line.packingSize = QStringLiteral("500ml");
  line.sellingPrice = QStringLiteral("3");
  line.price = QStringLiteral("2.7");
  line.quantity = QStringLiteral("2");
  return line;
}

// Every field, compared one by one so a failure names the field lost.
void CompareLines(const SaleLineState &a, const SaleLineState &b) {
  // A field added to SaleLineState needs a line in this function, or its loss goes unnoticed. A
  // failed comparison leaves only this function; the calling test goes on, already marked as
  // failed.
  QCOMPARE(a.barcode, b.barcode);
  QCOMPARE(a.name, b.name);
  QCOMPARE(a.unit, b.unit);
  QCOMPARE(a.packingSize, b.packingSize);
  QCOMPARE(a.sellingPrice, b.sellingPrice);
  QCOMPARE(a.price, b.price);
  QCOMPARE(a.typedPrice, b.typedPrice);
  QCOMPARE(a.quantity, b.quantity);
  // Presence is compared first: a mismatch returns here, so the block below never reads a weighing
  // that only one side has. The discount and the approvals follow the same pattern.
  QCOMPARE(a.weighing.has_value(), b.weighing.has_value());
  if (a.weighing) {
    QCOMPARE(a.weighing->unit, b.weighing->unit);
    QCOMPARE(a.weighing->quantity, b.weighing->quantity);
    QCOMPARE(a.weighing->labelAmount, b.weighing->labelAmount);
    QCOMPARE(a.weighing->labelCode, b.weighing->labelCode);
  }
  QCOMPARE(a.discount.has_value(), b.discount.has_value());
  if (a.discount) {
    QCOMPARE(int(a.discount->kind), int(b.discount->kind));
    QCOMPARE(a.discount->pay, b.discount->pay);
    QCOMPARE(a.discount->value, b.discount->value);
    QCOMPARE(a.discount->reason, b.discount->reason);
    QCOMPARE(a.discount->givenBy, b.discount->givenBy);
    QCOMPARE(a.discount->approvedSaving, b.discount->approvedSaving);
    QCOMPARE(a.discount->approval.has_value(), b.discount->approval.has_value());
    if (a.discount->approval) {
      QCOMPARE(a.discount->approval->owner, b.discount->approval->owner);
      QCOMPARE(a.discount->approval->time, b.discount->approval->time);
    }
  }
  // Pointers spare copying the optionals. Two missing approvals are equal and have nothing more to
  // compare.
  for (const auto &[x, y] : {std::pair{&a.priceApproval, &b.priceApproval},
                             std::pair{&a.quantityApproval, &b.quantityApproval}}) {
    QCOMPARE(x->has_value(), y->has_value());
    if (!x->has_value()) continue;
    QCOMPARE((*x)->owner, (*y)->owner);
    QCOMPARE((*x)->time, (*y)->time);
    QCOMPARE((*x)->value, (*y)->value);
    QCOMPARE((*x)->before, (*y)->before);
  }
}

}  // namespace

// Makes the type known to Qt's meta-type system for use as a test data column. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(SaleLineState)

class SaleLineStateTest : public QObject {
  Q_OBJECT
 private slots:
  void everyFieldSurvivesItsTextForm_data() {
    QTest::addColumn<SaleLineState>("line");
    QTest::newRow("by the piece") << Plain();

    SaleLineState typed = Plain();
    typed.typedPrice = true;
    // Three decimals show that the price comes back as the text it was, not rounded to cents.
    typed.price = QStringLiteral("1.005");
    // The 345 milliseconds would be lost if the time were written in whole seconds.
    typed.priceApproval = sales::CellApproval{QStringLiteral("boss"),
                                              QDateTime(QDate(2019, 1, 5), QTime(9, 1, 2, 345)),
                                              QStringLiteral("1.005"), QStringLiteral("3")};
    QTest::newRow("typed price approved") << typed;

    SaleLineState returned = Plain();
    returned.quantity = QStringLiteral("-1");
    returned.quantityApproval =
        sales::CellApproval{QStringLiteral("boss"), QDateTime(QDate(2019, 1, 5), QTime(9, 0)),
                            QStringLiteral("-1"), QStringLiteral("1")};
    QTest::newRow("quantity approved") << returned;

    // The label's amount cannot be worked out again from this line, whose price is still 2.7, so
    // it has to be carried in the text itself.
    SaleLineState label = Plain();
    label.quantity = QStringLiteral("0.456");
    label.weighing =
        sales::WeighedLine{QStringLiteral("kg"), 456, 5472, QStringLiteral("2012345004567")};
    QTest::newRow("scale label") << label;

    // The weight is 2^53 + 1; read through a double it would come back as 9007199254740992.
    SaleLineState weighed = Plain();
    // Beyond what a double holds exactly: thousandths travel as text.
    weighed.weighing =
        sales::WeighedLine{QStringLiteral("斤"), 9007199254740993LL, std::nullopt, QString()};
    QTest::newRow("weighed without label, huge weight") << weighed;

    SaleLineState rate = Plain();
    rate.discount = discounts::CounterDiscount{
        discounts::DiscountKind::LineRate,
        8850,
        0,
        QStringLiteral("临期"),
        QStringLiteral("anna"),
        operators::OwnerApproval{QStringLiteral("boss"), QDateTime(QDate(2019, 1, 5), QTime(9, 3))},
        690};
    QTest::newRow("rate discount approved") << rate;

    SaleLineState newPrice = Plain();
    // No giver and no approval: the approval must come back as missing, not as one with empty
    // fields.
    newPrice.discount = discounts::CounterDiscount{discounts::DiscountKind::LinePrice,
                                                   10000,
                                                   2500,
                                                   QStringLiteral("老顾客"),
                                                   QString(),
                                                   std::nullopt,
                                                   0};
    QTest::newRow("new price discount") << newPrice;
  }
  void everyFieldSurvivesItsTextForm() {
    QFETCH(SaleLineState, line);
    // The plain line second shows that order is kept and that nothing of the first line's optional
    // parts spills into the next.
    const std::optional<QList<SaleLineState>> back =
        sales::ReadLineStatesText(sales::LineStatesText({line, Plain()}));
    QVERIFY(back.has_value());
    QCOMPARE(back->size(), 2);
    CompareLines(back->at(0), line);
    CompareLines(back->at(1), Plain());
  }

  void noLinesIsAnEmptyArray() {
    QCOMPARE(sales::LineStatesText({}), QStringLiteral("[]"));
    // An empty list is a valid result, unlike the empty text below, which is refused. Here value()
    // throws if the reading failed, so a refusal cannot pass as zero lines.
    QCOMPARE(sales::ReadLineStatesText(QStringLiteral("[]")).value().size(), 0);
  }

  // A damaged text is refused whole: a held sale must not come back with lines missing.
  void damagedTextIsRefused_data() {
    QTest::addColumn<QString>("text");
    // Cut from freshly written text, so the row keeps up with the format. Losing the last three
    // characters takes the closing bracket with it.
    const QString good = sales::LineStatesText({Plain()});
    QTest::newRow("empty") << QString();
    QTest::newRow("cut short") << good.left(good.size() - 3);
    QTest::newRow("an object, not a list") << QStringLiteral("{\"barcode\":\"1\"}");
    // From here on the text is well-formed JSON, so the reader has to check the shape and the
    // fields, not just whether it parses.
    QTest::newRow("a line that is no object") << QStringLiteral("[1]");
    QTest::newRow("no quantity") << QStringLiteral("[{\"barcode\":\"1\",\"name\":\"x\"}]");
    QTest::newRow("no goods") << QStringLiteral("[{\"quantity\":\"1\"}]");
    // A weighing that is present but incomplete spoils the whole text; it is not dropped as if the
    // goods were sold by the piece.
    QTest::newRow("weighing without its weight") << QStringLiteral(
        "[{\"barcode\":\"1\",\"quantity\":\"1\",\"weighing\":{\"unit\":\"kg\"}}]");
    QTest::newRow("unknown discount kind") << QStringLiteral(
        "[{\"barcode\":\"1\",\"quantity\":\"1\",\"discount\":{\"kind\":\"gift\"}}]");
  }
  void damagedTextIsRefused() {
    QFETCH(QString, text);
    QVERIFY(!sales::ReadLineStatesText(text).has_value());
  }
};

QTEST_GUILESS_MAIN(SaleLineStateTest)
#include "tst_sale_line_state.moc"
