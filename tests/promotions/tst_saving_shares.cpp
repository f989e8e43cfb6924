/*
 * Checks the arithmetic that divides savings, without a database. ShareOverLines spreads one
 * amount over chosen lines, and SavingsOfLine works out a line's total before savings and the
 * parts due to the member's rate and to the promotion. Amounts are whole numbers of thousandths,
 * so 15 is written 15000, while prices and quantities enter as text.
 */
#include <QtTest>

#include "promotions/saving_shares.h"
#include "sales/line_savings.h"

// How a saving on the whole sale is shared over the lines it covered, and how a line's own
// saving is split between the member's rate and its promotion.
class SavingSharesTest : public QObject {
  Q_OBJECT
 private slots:
  void sharedOverCoveredLines_data() {
    QTest::addColumn<qint64>("saving");
    QTest::addColumn<QList<qint64>>("charges");
    // Zero-based positions in charges. The result has one share for each charge, with 0 for a line
    // that isn't covered.
    QTest::addColumn<QList<int>>("covered");
    QTest::addColumn<QList<qint64>>("shares");
    QTest::newRow("only the covered drink") << qint64(10000) << QList<qint64>{100000, 50000}
                                            << QList<int>{0} << QList<qint64>{10000, 0};
    // The covered charges add up to 100000, so the first line gets 10000 × 60000 / 100000 = 6000.
    QTest::newRow("in proportion") << qint64(10000) << QList<qint64>{60000, 40000, 50000}
                                   << QList<int>{0, 1} << QList<qint64>{6000, 4000, 0};
    // Thirds in whole cents; the last covered line takes what rounding leaves.
    QTest::newRow("rounding to the last") << qint64(10000) << QList<qint64>{30000, 30000, 30000}
                                          << QList<int>{0, 1, 2}
                                          << QList<qint64>{3330, 3330, 3340};
    // Charges of zero give no proportion to divide by, so the saving is split equally.
    QTest::newRow("free lines share evenly") << qint64(2000) << QList<qint64>{0, 0}
                                             << QList<int>{0, 1} << QList<qint64>{1000, 1000};
    QTest::newRow("nothing covered") << qint64(2000) << QList<qint64>{5000} << QList<int>{}
                                     << QList<qint64>{0};
    // Position 1 counts once and 5 is ignored. The base is 10000 + 20000, which gives 1000 and
    // 2000; counting position 1 twice would make it 50000.
    QTest::newRow("a position twice or outside") << qint64(3000) << QList<qint64>{10000, 20000}
                                                 << QList<int>{1, 1, 5, 0}
                                                 << QList<qint64>{1000, 2000};
  }
  void sharedOverCoveredLines() {
    QFETCH(qint64, saving);
    QFETCH(QList<qint64>, charges);
    QFETCH(QList<int>, covered);
    QFETCH(QList<qint64>, shares);
    QCOMPARE(promotions::ShareOverLines(saving, charges, covered), shares);
  }

  void lineSavingsByKind_data() {
    QTest::addColumn<QString>("selling");
    QTest::addColumn<QString>("charged");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<bool>("memberPriced");
    QTest::addColumn<bool>("promoted");
    QTest::addColumn<qint64>("promotionSaving");
    QTest::addColumn<QList<qint64>>("expected");  // original total, member, promotion
    QTest::newRow("plain") << "5" << "5" << "3" << "15" << false << false << qint64(0)
                           << QList<qint64>{15000, 0, 0};
    // A price the cashier typed is that line's selling price.
    QTest::newRow("typed price") << "5" << "4" << "3" << "12" << false << false << qint64(0)
                                 << QList<qint64>{12000, 0, 0};
    // 2 × 3.5 = 7000 less the 6300 charged leaves 700, which goes to the member's rate because
    // memberPriced is set.
    QTest::newRow("member rate") << "3.5" << "3.15" << "2" << "6.3" << true << false << qint64(0)
                                 << QList<qint64>{7000, 700, 0};
    // The gap is 150000 - 120000 = 30000. Without a member price all of it belongs to the
    // promotion, even though the saving passed in is only 15000.
    QTest::newRow("promotion instead of the rate")
        << "50" << "40" << "3" << "120" << false << true << qint64(15000)
        << QList<qint64>{150000, 0, 30000};
    // Both apply: of the gap of 19000 the promotion takes the 9000 passed in, and the remaining
    // 10000 is the member's.
    QTest::newRow("promotion on the member price")
        << "100" << "81" << "1" << "81" << true << true << qint64(9000)
        << QList<qint64>{100000, 10000, 9000};
    // The charged price equals the selling price, so the saving can be seen only from the
    // subtotal: 10500 - 7000 = 3500.
    QTest::newRow("buy two get one") << "3.5" << "3.5" << "3" << "7" << false << true
                                     << qint64(3500) << QList<qint64>{10500, 0, 3500};
  }
  void lineSavingsByKind() {
    QFETCH(QString, selling);
    QFETCH(QString, charged);
    QFETCH(QString, quantity);
    QFETCH(QString, subtotal);
    QFETCH(bool, memberPriced);
    QFETCH(bool, promoted);
    QFETCH(qint64, promotionSaving);
    QFETCH(QList<qint64>, expected);
    const sales::LineSavings s = sales::SavingsOfLine(selling, charged, quantity, subtotal,
                                                      memberPriced, promoted, promotionSaving);
    // The inner parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QList<qint64>{s.originalTotal, s.member, s.promotion}), expected);
  }
};

QTEST_GUILESS_MAIN(SavingSharesTest)
#include "tst_saving_shares.moc"
