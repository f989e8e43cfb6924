/*
 * Drives the till's main window through sales with discounts and round-off, then compares the
 * grid, the status line, the stored tables, the receipt and the day's figures. A typical test
 * starts its own GuiHarness, adds goods, scans them, queues answers for the windows a key will
 * open, presses the key and checks out. That order matters: an answer has to be waiting before the
 * key that opens its window. What checkout stored is read back one column at a time. The tests
 * share a pinned clock, which fixes the year in the table names.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "discounts/counter_discount.h"
#include "discounts/discount_limits.h"
#include "discounts/discount_terms.h"
#include "discounts/round_off.h"
#include "figures/sales_figures.h"
#include "gui_helper.h"
#include "login_gui_helper.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "receipts/receipt.h"
#include "receipts/receipt_layout.h"
#include "sales_gui_helper.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"

using namespace sales_gui;

// Discounts and 抹零 at the counter, by the keys a cashier uses: F5 on a line, Shift+F5 on the
// sale, F9 to round off, in a shop without accounts and as a cashier with a limit, the owner
// approving at the till; then what the checkout stored.
class DiscountsGuiTest : public QObject {
  Q_OBJECT

  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};
  // Columns of the grid row that carries a line's figures. For the first line scanned that is row
  // 1; its discount note stands in row 3, column 1.
  enum { PriceColumn = 2, QuantityColumn = 3, SubtotalColumn = 4 };

  // The prices are picked for their remainders: 3 gives discounts that are easy to follow, while
  // 12.38 has something to drop both when rounding to the 角 (0.08) and to the 元 (0.38).
  static void AddGoods(GuiHarness &h) {
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"进价", "2"},
                 {"售价", "3"}, {"数量", "50"}});
    AddStock(h, {{"条码", "700"}, {"商品名称", "大米"}, {"单位", "袋"}, {"进价", "9"},
                 {"售价", "12.38"}, {"数量", "50"}});
  }
  // A shop with the owner "boss" and the cashier "anna", signed in as account.
  static void ShopWithAccounts(GuiHarness &h, const QString &account, const QString &password) {
    h.Start();
    // Goods go in before the accounts exist, while the shop can still be used without signing in.
    AddGoods(h);
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, account, password);
    QCOMPARE(login_gui::Page(h), 0);
  }
  // Presses a key in the scan field. The window is made active first because Qt matches window
  // shortcuts only there. If the key opens a window, its answer must have been queued before this
  // call.
  static void Key(GuiHarness &h, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(&h.Window());
    QTest::keyClick(h.Find<QLineEdit>("编辑框1"), key, modifiers);
    QCoreApplication::processEvents();
  }
  // Answers the next discount window: the form, the terms typed and the reason; the meaning
  // it showed for them lands in *meaning.
  static void AnswerDiscount(GuiHarness &h, bool byRate, const QString &typed,
                             const QString &reason = QStringLiteral("老顾客"),
                             QString *meaning = nullptr) {
    // Captures by copy, since the lambda runs after this function has returned. Only the pointer
    // in meaning is copied, so the caller's string has to live until the window is answered.
    h.AnswerWith([=](QWidget *w) {
      // qFatal ends the run at once when another window turns up; a QVERIFY would merely return
      // from the lambda and let the test carry on.
      if (w->objectName() != QStringLiteral("折扣窗口")) {
        qFatal("expected the discount window, got %s", qPrintable(w->objectName()));
      }
      // The form is chosen before the terms are typed, as the same text reads differently in each:
      // a rate in one, an amount or new price in the other.
      w->findChild<QRadioButton *>(byRate ? "按折扣单选框" : "按金额单选框")->setChecked(true);
      w->findChild<QLineEdit *>("折扣输入框")->setText(typed);
      w->findChild<QComboBox *>("折扣原因框")->setCurrentText(reason);
      // Read after the typing, so that it explains these terms, and before the click that confirms
      // the window.
      if (meaning) *meaning = w->findChild<QLabel *>("折扣说明标签")->text();
      // Screenshots are taken only when the variable names a directory. The file name is fixed, so
      // a later discount window overwrites the picture of an earlier one.
      if (!qEnvironmentVariableIsEmpty("KASSIMO_SHOTS")) {
        w->grab().save(qEnvironmentVariable("KASSIMO_SHOTS") + "/discount-window.png");
      }
      QTest::mouseClick(w->findChild<QPushButton *>("折扣确定按钮"), Qt::LeftButton);
    });
  }
  // Answers the owner's approval window with account/password, or cancels it (empty).
  static void AnswerApproval(GuiHarness &h, const QString &attempt, QString *asked = nullptr) {
    // The attempt is split at its first slash: "boss/boss1234" gives account boss and password
    // boss1234. A password may contain further slashes, an account name may not.
    h.AnswerWith([attempt, asked](QWidget *w) {
      if (w->objectName() != QStringLiteral("店主授权")) {
        qFatal("expected the approval window, got %s", qPrintable(w->objectName()));
      }
      // Taken before the branch, so a cancelled approval also reports what was asked.
      if (asked) *asked = w->findChild<QLabel *>("授权事项")->text();
      if (attempt.isEmpty()) {
        QTest::mouseClick(w->findChild<QPushButton *>("取消授权按钮"), Qt::LeftButton);
        return;
      }
      w->findChild<QComboBox *>("授权帐号框")->setEditText(attempt.section('/', 0, 0));
      auto *password = w->findChild<QLineEdit *>("授权密码框");
      password->setText(attempt.section('/', 1));
      QTest::keyClick(password, Qt::Key_Return);
    });
  }
  static QString Total(GuiHarness &h) { return Label(h, "标签2"); }
  // Reads one column of a 2026 table; the year has to agree with m_moment. A table that does not
  // exist yet counts as empty, so a test can expect an empty list where no discount was ever
  // stored.
  static QStringList Column(GuiHarness &h, const QString &suffix, const QString &column) {
    const QString table = store::YearTableName(2026, suffix);
    if (!h.Db().TableExists(table)) return {};
    return sales_fixture::Column(h.Db(), table, column);
  }
  // Writes the settings straight to the database, without the options page. The maximum is in
  // thousandths of a 元: the default 990 is 0.99, which covers whatever rounding to the 元 can drop
  // from a total in whole 分.
  static void SetRoundOff(GuiHarness &h, discounts::RoundOffMode mode, bool atCheckout,
                          qint64 maximum = 990) {
    discounts::WriteRoundOffSettings(h.Db(), {mode, atCheckout, maximum});
  }

 private slots:
  // Switched on before the first test, because the hashing happens when accounts are created and
  // when they sign in.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Runs before every test and every data row, so each sale falls on 5 March 2026 and lands in the
  // tables that Column reads.
  void init() { store::PinClockForTesting(m_moment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // A line and the whole sale discounted in either form: the grid, the totals and the stored
  // sale with its records.
  void discountsInBothFormsOnTheGridAndStored_data() {
    // Two bottles at 3 make 6.00. 9折 means paying nine tenths, so 5.40; "20%" means that much off,
    // so 4.80, and is shown and stored as 8折. A new price of 2.5 saves 2 × 0.50 = 1.00 and shows
    // no meaning in the window.
    QTest::addColumn<bool>("byRate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("terms");
    QTest::newRow("9折") << true << "9折" << "9折 = 优惠10%，折后 5.40" << "2.7" << "9折 省 0.60" << "9折";
    QTest::newRow("20%") << true << "20%" << "8折 = 优惠20%，折后 4.80" << "2.4" << "8折 省 1.20" << "8折";
    QTest::newRow("new price") << false << "2.5" << "" << "2.5" << "新价2.50 省 1.00" << "新价2.50";
  }
  void discountsInBothFormsOnTheGridAndStored() {
    QFETCH(bool, byRate);
    QFETCH(QString, typed);
    QFETCH(QString, meaning);
    QFETCH(QString, price);
    QFETCH(QString, note);
    QFETCH(QString, terms);
    GuiHarness h;
    h.Start();
    AddGoods(h);
    Scan(h, "690");
    Scan(h, "690");
    QString shown;
    AnswerDiscount(h, byRate, typed, QStringLiteral("临期"), &shown);
    Key(h, Qt::Key_F5);
    QVERIFY(h.AllAnswered());
    QCOMPARE(shown, meaning);
    QCOMPARE(Cell(h, 1, PriceColumn), price);
    QVERIFY2(Cell(h, 3, 1).contains(note), qPrintable(Cell(h, 3, 1)));
    // Worked out in whole thousandths, so no binary fraction creeps in, and written back without
    // trailing zeros: "2.7" is 2700, doubled 5400, shown as "5.4".
    const QString lineTotal = store::ThousandthsText(store::ReadThousandths(price) * 2);
    QCOMPARE(Cell(h, 1, SubtotalColumn), lineTotal);
    QCOMPARE(Total(h), lineTotal);

    // The sale: 1 元 off.
    AnswerDiscount(h, false, "1", QStringLiteral("店长特批"));
    Key(h, Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(h.AllAnswered());
    // 1 元 is 1000 thousandths. In the 9折 row 5400 − 1000 leaves 4400, so the sale comes to "4.4".
    const QString total = store::ThousandthsText(store::ReadThousandths(lineTotal) - 1000);
    QCOMPARE(Total(h), total);
    QCOMPARE(Label(h, "满减提示"), QStringLiteral("整单减1.00"));

    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功")), qPrintable(h.StatusText()));
    QCOMPARE(Column(h, store::SalesSuffix, "总金额"), QStringList{total});
    // The sale line stores the price after its own discount; the sale's discount does not touch it
    // and shows only in the total and in its own record.
    QCOMPARE(Column(h, store::SaleLinesSuffix, "单价"), QStringList{price});
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "种类"), (QStringList{"单品折扣", "整单折扣"}));
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "折扣"), (QStringList{terms, "减1.00"}));
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "原因"), (QStringList{"临期", "店长特批"}));
    QCOMPARE(Lines(h), 0);
  }

  // A line 9折, the sale 95折 and 抹零 to the 角 on one sale: the grid's total is what the
  // books store and what the receipt, read back, prints.
  void aWholeDiscountedSaleOnTheReceipt() {
    GuiHarness h;
    h.Start();
    AddGoods(h);
    // Rounding at checkout is off, so the 0.09 can come only from the F9 below.
    SetRoundOff(h, discounts::RoundOffMode::ToJiao, false);
    if (!qEnvironmentVariableIsEmpty("KASSIMO_SHOTS")) h.Window().resize(1280, 720);
    Scan(h, "700");
    Scan(h, "690");
    Scan(h, "690");
    AnswerDiscount(h, true, "9折");
    Key(h, Qt::Key_F5);  // the line scanned last: 可乐 2 × 2.70
    // Typed as 5% off, but shown and printed as 9.5折. 5% of 17.78 is 0.889, rounded to 0.89.
    AnswerDiscount(h, true, "5%", QStringLiteral("店长特批"));
    Key(h, Qt::Key_F5, Qt::ShiftModifier);
    Key(h, Qt::Key_F9);
    QVERIFY(h.AllAnswered());
    // 5.40 + 12.38 = 17.78; 5% off: 0.89; 16.89 rounded to the 角: 0.09 off.
    QCOMPARE(Label(h, "满减提示"), QStringLiteral("整单9.5折 省 0.89　抹零 0.09"));
    QCOMPARE(Total(h), QStringLiteral("16.8"));
    if (!qEnvironmentVariableIsEmpty("KASSIMO_SHOTS")) {
      h.Window().grab().save(qEnvironmentVariable("KASSIMO_SHOTS") + "/discounted-sale.png");
    }
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功")), qPrintable(h.StatusText()));
    const QString number = Column(h, store::SalesSuffix, "自动单号").value(0);
    QCOMPARE(Column(h, store::SalesSuffix, "总金额"), QStringList{"16.8"});
    const std::optional<receipts::Receipt> receipt = receipts::ReceiptForStoredSale(h.Db(), number);
    QVERIFY(receipt);
    const QStringList printed = receipts::ReceiptLines(*receipt, receipts::ReceiptSettings());
    // Finds the first printed line that begins with the given text, ignoring indentation and
    // squeezing the padding between columns. Matching at the start keeps 折扣 from finding 整单折扣.
    // With no match it returns an empty string, which fails the comparison.
    const auto lineOf = [&](const QString &start) {
      for (const QString &line : printed) {
        if (line.trimmed().startsWith(start)) return line.simplified();
      }
      return QString();
    };
    QCOMPARE(lineOf(QStringLiteral("折扣")), QStringLiteral("折扣 9折 -0.6"));
    QCOMPARE(lineOf(QStringLiteral("整单折扣")), QStringLiteral("整单折扣 9.5折 -0.89"));
    QCOMPARE(lineOf(QStringLiteral("抹零")), QStringLiteral("抹零 -0.09"));
    QCOMPARE(lineOf(QStringLiteral("合计：")), QStringLiteral("合计： 16.8"));
    // The sum of the three savings: 0.60 + 0.89 + 0.09 = 1.58. Without them the goods cost 12.38 +
    // 6.00 = 18.38, and 18.38 − 1.58 gives the 16.8 paid.
    QCOMPARE(lineOf(QStringLiteral("优惠：")), QStringLiteral("优惠： 1.58"));
    QCOMPARE(store::ThousandthsText(receipts::LinesAfterSavings(*receipt)), QStringLiteral("16.8"));
    // The day's figures must agree with the receipt and keep the three kinds of saving apart.
    const figures::SalesFigures day = figures::ReadSalesFigures(h.Db(), figures::DayPeriod(m_moment.date()));
    QCOMPARE(store::ThousandthsText(day.Sales()), QStringLiteral("16.8"));
    QCOMPARE(store::ThousandthsText(day.saving.lineDiscount), QStringLiteral("0.6"));
    QCOMPARE(store::ThousandthsText(day.saving.SaleDiscount()), QStringLiteral("0.89"));
    QCOMPARE(store::ThousandthsText(day.saving.roundOff), QStringLiteral("0.09"));
  }

  // Bad input says why and changes nothing on the grid.
  void badDiscountsChangeNothing_data() {
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<bool>("byRate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    // The cart holds one bottle at 3. That makes 3.5 a price above the price, and 3.01 one 分 more
    // than the whole sale is worth.
    QTest::newRow("negative") << true << true << "-10%" << discounts::NegativeDiscountMessage;
    QTest::newRow("above 100%") << true << true << "120%" << discounts::DiscountAboveAllMessage;
    QTest::newRow("three decimals") << true << true << "9.555折" << discounts::TooManyDecimalsMessage;
    QTest::newRow("a new price above the price") << true << false << "3.5" << discounts::PriceAboveMessage;
    QTest::newRow("a negative price") << true << false << "-1" << discounts::NegativeMoneyMessage;
    QTest::newRow("an amount of three decimals") << false << false << "0.125" << discounts::MoneyDecimalsMessage;
    QTest::newRow("more off than the sale") << false << false << "3.01" << discounts::BelowZeroMessage;
  }
  void badDiscountsChangeNothing() {
    QFETCH(bool, onLine);
    QFETCH(bool, byRate);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    GuiHarness h;
    h.Start();
    AddGoods(h);
    Scan(h, "690");
    AnswerDiscount(h, byRate, typed);
    Key(h, Qt::Key_F5, onLine ? Qt::NoModifier : Qt::ShiftModifier);
    QVERIFY(h.AllAnswered());
    // Compared before the checkout below, which puts its own message in the status line.
    QCOMPARE(h.StatusText(), error);
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3"));
    QCOMPARE(Total(h), QStringLiteral("3"));
    h.Click("按钮2");
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "单号"), QStringList());
  }

  // A cashier within her limit gives it alone; beyond it the owner approves at the till, or
  // nothing changes. What was approved is on record with the sale.
  void theCashiersLimitAndTheOwnersApproval_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("approval");  // "": no window expected; "-": cancelled
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("approvedBy");
    // The limit in force is 5%, and exactly 5% is still within it: 3 × 0.95 = 2.85 needs no
    // approval. 9折 is 10% off and does.
    QTest::newRow("5% within") << "95折" << "" << "2.85" << "";
    QTest::newRow("10% approved") << "9折" << "boss/boss1234" << "2.7" << "boss";
    QTest::newRow("10% cancelled") << "9折" << "-" << "3" << "";
  }
  void theCashiersLimitAndTheOwnersApproval() {
    QFETCH(QString, typed);
    QFETCH(QString, approval);
    QFETCH(QString, total);
    QFETCH(QString, approvedBy);
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    Scan(h, "690");
    AnswerDiscount(h, true, typed);
    QString asked;
    // Queued after the discount answer, in the order the two windows open. "-" becomes the empty
    // attempt that cancels.
    if (!approval.isEmpty()) AnswerApproval(h, approval == "-" ? QString() : approval, &asked);
    Key(h, Qt::Key_F5);
    QVERIFY(h.AllAnswered());
    QCOMPARE(Total(h), total);
    if (approval == "-") {
      QCOMPARE(h.StatusText(), discounts::BeyondLimitRefusedMessage);
      QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3"));
    }
    if (!approval.isEmpty()) QVERIFY2(asked.contains(QStringLiteral("anna")) && asked.contains("5%"), qPrintable(asked));
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功")), qPrintable(h.StatusText()));
    QCOMPARE(Column(h, store::SalesSuffix, "总金额"), QStringList{total});
    const QStringList given = Column(h, store::SaleDiscountsSuffix, "操作员");
    // The cashier stays on record as the giver even when the owner approved. A discount within the
    // limit still leaves one record, with an empty approver; a cancelled one leaves none.
    QCOMPARE(given, approval == "-" ? QStringList() : QStringList{"anna"});
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "授权人"),
             approval == "-" ? QStringList() : QStringList{approvedBy});
    QStringList records;
    for (const operators::ActionRecord &r : operators::ListActionRecords(h.Db())) {
      if (r.action == QStringLiteral("折扣授权")) records << r.approvedBy + "|" + r.documentNumber;
    }
    // Looked up after checkout, since the approval record is compared by the number of the stored
    // sale.
    QCOMPARE(records, approvedBy.isEmpty() ? QStringList()
                                           : QStringList{approvedBy + "|" + Column(h, store::SalesSuffix, "自动单号")[0]});
  }

  // The owner sets a cashier's limit on the options page; from then on it counts.
  void theOwnerSetsTheLimit() {
    GuiHarness h;
    ShopWithAccounts(h, "boss", "boss1234");
    h.Click("按钮10");
    h.ChooseItem("折扣收银员", "anna");
    // 150% is out of range, so the save is refused and the stored limit remains the default.
    h.Type("折扣上限", "150");
    h.Click("折扣抹零保存");
    QCOMPARE(h.StatusText(), discounts::LimitOutOfRangeMessage);
    QCOMPARE(discounts::ReadDiscountLimit(h.Db(), "anna"), discounts::DefaultLimitHundredths);
    h.Type("折扣上限", "12.5");
    h.Type("抹零上限", "0.5");
    h.ChooseItem("抹零方式", "抹到元");
    h.Click("折扣抹零保存");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：折扣与抹零设置已保存。"));
    // Limits are kept in hundredths of a percent, so 12.5 becomes 1250; the round-off maximum is
    // in thousandths of a 元, so 0.5 becomes 500.
    QCOMPARE(discounts::ReadDiscountLimit(h.Db(), "anna"), 1250);
    const discounts::RoundOffSettings saved = discounts::ReadRoundOffSettings(h.Db());
    QCOMPARE(int(saved.mode), int(discounts::RoundOffMode::ToYuan));
    QCOMPARE(saved.maximum, qint64(500));
  }

  // 抹零 on F9 and by itself at checkout, for each setting, just below and beyond the limit.
  void roundOffAtTheCounter_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("atCheckout");
    QTest::addColumn<bool>("pressF9");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<QString>("approval");  // as above
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("roundOff");
    const int none = int(discounts::RoundOffMode::None);
    const int jiao = int(discounts::RoundOffMode::ToJiao);
    const int yuan = int(discounts::RoundOffMode::ToYuan);
    // One bag at 12.38 throughout: to the 角 drops 0.08, to the 元 0.38. A maximum of 380 is just
    // enough, 370 is one 分 short. Beyond the maximum, checkout charges in full without asking,
    // while F9 asks the owner.
    QTest::newRow("none, F9") << none << false << true << qint64(990) << "" << "12.38" << QStringList();
    QTest::newRow("角 on F9") << jiao << false << true << qint64(990) << "" << "12.3" << QStringList{"0.08"};
    QTest::newRow("元 at checkout") << yuan << true << false << qint64(990) << "" << "12" << QStringList{"0.38"};
    QTest::newRow("元 at the limit") << yuan << true << false << qint64(380) << "" << "12" << QStringList{"0.38"};
    QTest::newRow("元 beyond the limit at checkout: charged in full")
        << yuan << true << false << qint64(370) << "" << "12.38" << QStringList();
    QTest::newRow("元 beyond the limit on F9, approved")
        << yuan << false << true << qint64(370) << "boss/boss1234" << "12" << QStringList{"0.38"};
    QTest::newRow("元 beyond the limit on F9, cancelled")
        << yuan << false << true << qint64(370) << "-" << "12.38" << QStringList();
  }
  void roundOffAtTheCounter() {
    QFETCH(int, mode);
    QFETCH(bool, atCheckout);
    QFETCH(bool, pressF9);
    QFETCH(qint64, maximum);
    QFETCH(QString, approval);
    QFETCH(QString, stored);
    QFETCH(QStringList, roundOff);
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    SetRoundOff(h, discounts::RoundOffMode(mode), atCheckout, maximum);
    Scan(h, "700");
    if (!approval.isEmpty()) AnswerApproval(h, approval == "-" ? QString() : approval);
    if (pressF9) Key(h, Qt::Key_F9);
    QVERIFY(h.AllAnswered());
    // Has to come before the checkout click, which replaces the status text.
    if (approval == "-") QCOMPARE(h.StatusText(), discounts::RoundOffRefusedMessage);
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("提示：结账操作成功")), qPrintable(h.StatusText()));
    QCOMPARE(Column(h, store::SalesSuffix, "总金额"), QStringList{stored});
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "金额"), roundOff);
    // Three outcomes: approved by the owner gives "boss", rounded within the maximum gives one
    // record with an empty approver, and no rounding gives no record.
    QCOMPARE(Column(h, store::SaleDiscountsSuffix, "授权人"),
             approval.startsWith("boss") ? QStringList{"boss"} : roundOff.isEmpty() ? QStringList() : QStringList{""});
  }

  // A rescan after the approval raises the saving beyond what the owner approved: the
  // checkout stops until it is approved again.
  void anApprovalCoversOnlyWhatWasApproved() {
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    Scan(h, "690");
    AnswerDiscount(h, true, "9折");
    AnswerApproval(h, "boss/boss1234");
    Key(h, Qt::Key_F5);
    QVERIFY(h.AllAnswered());
    // The second bottle joins the same line and takes its 9折, so the saving grows from the
    // approved 0.30 to 0.60 and the total is 2 × 2.70. The scan itself asks for nothing; the
    // checkout does the refusing.
    Scan(h, "690");
    QCOMPARE(Total(h), QStringLiteral("5.4"));
    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：“可乐”的折扣超出本收银员的权限，需店主授权后再结账。"));
    // A refused checkout stores no sale and leaves the line in the cart, so the cashier can fetch
    // the owner and go on.
    QCOMPARE(Column(h, store::SalesSuffix, "总金额"), QStringList());
    QCOMPARE(Lines(h), 1);
  }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(DiscountsGuiTest)
#include "tst_discounts.moc"
