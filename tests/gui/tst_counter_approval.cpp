/*
 * Drives the sales counter through its window to check who may sell below the system's price, at a
 * quantity of 0 or less, or at a price given during the scan. A test builds its own shop in a
 * GuiHarness, queues answers for the windows it expects, and then scans, edits or checks out; the
 * queueing has to come first because the windows open during those steps. The outcome is read from
 * the line's cells, the status text, the stock and the action records. The clock is held at a day
 * in 2026, and the year in the queried table names depends on it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "gui_helper.h"
#include "login_gui_helper.h"
#include "operators/accounts.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "purchase_page_helper.h"
#include "promotions/promotion.h"
#include "promotions/promotion_records.h"
#include "purchasing/confirm_purchase.h"
#include "sales/counter_overrides.h"
#include "sales/offer_system_price_dialog.h"
#include "sales_gui_helper.h"
#include "store/clock.h"
#include "store/value_text.h"

using namespace sales_gui;

// The counter's overrides in a shop with an owner ("boss") and a cashier ("anna"): a price
// below the system's, a quantity of 0 or below and a price given at the scan need the owner,
// signed in or approving at the till; a cashier's purchase keeps the stored prices.
using login_gui::LogIn;

// A slot with a matching _data slot runs once per data row, and each run builds a new GuiHarness,
// so stock, accounts and counts of wrong passwords do not carry over. What the runs do share is
// the process-wide clock and the hashing mode, set in init and initTestCase.
class CounterApprovalTest : public QObject {
  Q_OBJECT

  const QDateTime m_moment{QDate(2026, 3, 5), QTime(9, 0)};
  // Columns of the sale's list as Cell and EditCell take them. The data rows wrap these in int()
  // because QtTest demands that a value's type match the one given to addColumn<int>.
  enum { PriceColumn = 2, QuantityColumn = 3, SubtotalColumn = 4 };

  // 可乐 at 3 with 50 in stock, 雪碧 in stock without a price; signed in as account. With
  // specialUntil, 可乐 sells at the special price 2 until that day.
  static void ShopWithAccounts(GuiHarness &h, const QString &account, const QString &password,
                               const QDate &specialUntil = QDate()) {
    // The database is filled after the start because h.Db() belongs to the started shop.
    h.Start();
    store::Database &db = h.Db();
    AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"单位", "瓶"}, {"进价", "2"},
                 {"售价", "3"}, {"批发价", "2.8"}, {"数量", "50"}});
    AddStock(h, {{"条码", "691"}, {"商品名称", "雪碧"}, {"单位", "瓶"}, {"进价", "2.4"},
                 {"数量", "20"}});
    // The default QDate() is invalid, so a shop has no promotion unless a test passes a day.
    if (specialUntil.isValid()) {
      promotions::Promotion special;
      special.name = QStringLiteral("可乐特价");
      special.kind = promotions::SpecialPrice;
      special.scope = promotions::ChosenGoods;
      special.barcodes = QStringList{"690"};
      special.value = QStringLiteral("2");
      // The special runs for the week up to its last day: with 5 March 2026 it starts on 26
      // February, so it holds at m_moment and is over one day later.
      special.start = specialUntil.addDays(-7);
      special.end = specialUntil;
      special.created = store::Now();
      QCOMPARE(promotions::SavePromotion(db, special), QString());
    }
    // AddAccount is given no role here; the tests rely on "boss", added first, counting as the
    // owner and "anna" as a cashier. An empty result means the account was stored.
    QCOMPARE(operators::AddAccount(db, "boss", "王", "boss1234", "boss1234", store::Now()), QString());
    QCOMPARE(operators::AddAccount(db, "anna", "李", "anna1234", "anna1234", store::Now()), QString());
    // The window was started while the shop had no accounts. It is started anew so that LogIn
    // meets a shop that has them.
    h.Restart();
    LogIn(h, account, password);
    // Signing in has to leave the counter's page in front, as the tests scan straight afterwards
    // without choosing a page.
    QCOMPARE(h.Find<QTabWidget>("高级选择夹8")->currentIndex(), 0);
  }

  // Answers the approval window: each "account/password" in turn while it stays open, the
  // message it shows after each kept in *messages; then cancels it if it is still open.
  static void AnswerApproval(GuiHarness &h, const QStringList &tries, QStringList *messages,
                             QString *action = nullptr) {
    // This only queues the answer, so it must be called before the edit or scan that opens the
    // window. The tries are copied into the lambda because callers pass temporaries; messages and
    // action are plain pointers and must outlive the window.
    h.AnswerWith([tries, messages, action](QWidget *w) {
      // A different window has none of the boxes looked up below, so the run is aborted here with
      // the name of what came instead.
      if (w->objectName() != QStringLiteral("店主授权")) {
        qFatal("expected the approval window, got %s", qPrintable(w->objectName()));
      }
      if (action) *action = w->findChild<QLabel *>("授权事项")->text();
      // With KASSIMO_SHOTS set to a folder, pictures of the window are saved there; a later test
      // overwrites the picture of an earlier one.
      if (!qEnvironmentVariableIsEmpty("KASSIMO_SHOTS")) {
        w->grab().save(qEnvironmentVariable("KASSIMO_SHOTS") + "/approval.png");
      }
      for (const QString &attempt : tries) {
        // An accepted password closes the window, and the tries after it are skipped.
        if (!w->isVisible()) break;
        // The text is split at its first slash: "boss/boss12345" gives the account and the
        // password, "/boss1234" an empty account, and "boss/" an empty password.
        w->findChild<QComboBox *>("授权帐号框")->setEditText(attempt.section('/', 0, 0));
        auto *password = w->findChild<QLineEdit *>("授权密码框");
        password->setText(attempt.section('/', 1));
        QTest::keyClick(password, Qt::Key_Return);
        // A message is kept only when the window stayed open, so the number of messages equals the
        // number of refused tries.
        if (w->isVisible()) {
          messages->append(w->findChild<QLabel *>("授权提示")->text());
          if (!qEnvironmentVariableIsEmpty("KASSIMO_SHOTS")) {
            w->grab().save(qEnvironmentVariable("KASSIMO_SHOTS") + "/approval-refused.png");
          }
          // The password is never left on the screen.
          if (!password->text().isEmpty()) qFatal("the password stayed in its box");
        }
      }
      // An empty list of tries therefore means that the window is cancelled at once.
      if (w->isVisible()) QTest::mouseClick(w->findChild<QPushButton *>("取消授权按钮"), Qt::LeftButton);
    });
  }
  // Edits a cell as EditCell does; the approval window, asked for once the editor has closed,
  // comes (and is answered) before this returns.
  static void Edit(GuiHarness &h, int column, const QString &typed) {
    // The offscreen platform does not give the activation back to the main window when the
    // approval window closes, as a desktop does; without it no editor gets the focus.
    QApplication::setActiveWindow(&h.Window());
    EditCell(h, 1, column, typed);
    // The request for approval is still waiting in the event queue when the editor closes; without
    // this the caller would compare the cells before the owner had answered.
    QCoreApplication::processEvents();
  }
  // Fails the test when any window is opened.
  static void ExpectNoWindow(GuiHarness &h) {
    // When all goes well this answer stays unused, so callers check that AllAnswered() is false
    // and then call ForgetAnswers(). Left in the queue, it would meet the next expected window and
    // abort the run.
    h.AnswerWith([](QWidget *w) { qFatal("unexpected window %s", qPrintable(w->objectName())); });
  }
  // Puts each record into the order operator, approver, action, document number, details, so that
  // a test can compare the whole log at once. An empty list means nothing was recorded.
  static QList<QStringList> ActionRecords(GuiHarness &h) {
    QList<QStringList> records;
    for (const operators::ActionRecord &r : operators::ListActionRecords(h.Db())) {
      records.append({r.operatorName, r.approvedBy, r.action, r.documentNumber, r.details});
    }
    return records;
  }
  // A column name cannot be bound as an SQL parameter, so it is quoted into the text, while the
  // barcode is bound as ?1. A price that was never set comes back as empty text.
  static QString Stock(GuiHarness &h, const QString &barcode, const QString &column = "数量") {
    return h.Db().Scalar(QStringLiteral("SELECT %1 FROM \"库存表\" WHERE \"条码\" = ?1")
                             .arg(store::Quoted(column)),
                         {barcode});
  }
  // There is no condition on the row, so this suits a test that has stored exactly one sale.
  static QString StoredSaleNumber(GuiHarness &h) {
    return h.Db().Scalar("SELECT \"自动单号\" FROM \"2026出库单\"");
  }

 private slots:
  // Nearly every test adds two accounts and signs in, and password hashing is slow by design.
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  // Runs before every data row too, which also brings back the day that the checkout test moves
  // forward.
  void init() { store::PinClockForTesting(m_moment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void aCashiersOverrideWithoutTheOwnersPasswordChangesNothing_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("tries");
    QTest::addColumn<QStringList>("messages");
    // The first wrong password leaves 4 more before the lock. The number is the same in every row
    // because each one starts with a new shop.
    const QString wrong = QStringLiteral("错误：帐号或密码不正确，再输错4次帐号将锁定5分钟。");
    QTest::newRow("lower price, window cancelled") << int(PriceColumn) << "2" << QStringList() << QStringList();
    QTest::newRow("lower price, wrong password")
        << int(PriceColumn) << "2.99" << QStringList{"boss/boss12345"} << QStringList{wrong};
    // The password is valid for "anna" but is given for "boss", so it counts as a wrong one.
    QTest::newRow("price 0, the cashier's password")
        << int(PriceColumn) << "0" << QStringList{"boss/anna1234"} << QStringList{wrong};
    // Here the sign-in itself is right and the role is what fails, hence a message of its own that
    // counts no wrong try.
    QTest::newRow("quantity 0, the cashier's own account")
        << int(QuantityColumn) << "0" << QStringList{"anna/anna1234"}
        << QStringList{operators::NotAnOwnerMessage};
    QTest::newRow("negative quantity, empty password")
        << int(QuantityColumn) << "-2" << QStringList{"boss/"} << QStringList{"错误：请输入密码。"};
    // 65 characters is one more than the longest password allowed.
    QTest::newRow("negative quantity, overlong password")
        << int(QuantityColumn) << "-2" << QStringList{"boss/" + QString(65, 'x')}
        << QStringList{"错误：密码最长64个字符。"};
    QTest::newRow("negative quantity, no account")
        << int(QuantityColumn) << "-1" << QStringList{"/boss1234"}
        << QStringList{operators::ChooseOwnerMessage};
  }
  void aCashiersOverrideWithoutTheOwnersPasswordChangesNothing() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, tries);
    QFETCH(QStringList, messages);
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    Scan(h, "690");
    QStringList shown;
    AnswerApproval(h, tries, &shown);
    Edit(h, column, typed);
    // Proves that the window did open. Without this check, an edit that never reached the cell
    // would also leave the old values and pass.
    QVERIFY(h.AllAnswered());
    QCOMPARE(shown, messages);
    QCOMPARE(h.StatusText(), sales::RefusedOverrideMessage(column == PriceColumn
                                                              ? sales::OverrideKind::PriceBelowSystem
                                                              : sales::OverrideKind::NonPositiveQuantity));
    // The previous value is back, and the sale is sold as it was.
    QCOMPARE((QStringList{Cell(h, 1, PriceColumn), Cell(h, 1, QuantityColumn), Cell(h, 1, SubtotalColumn)}),
             (QStringList{"3", "1", "3"}));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("3"));
    // The sale is completed after the refusal: one bottle leaves the 50, and no record is made of
    // the attempt.
    h.Click("按钮2");
    QCOMPARE(Stock(h, "690"), QStringLiteral("49"));
    QCOMPARE(ActionRecords(h), QList<QStringList>());
  }

  void theOwnersPasswordApprovesTheOverrideForTheSale_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("tries");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("details");
    // The details text is expected word for word in three places: the window's question, the
    // status text and the stored record.
    QTest::newRow("lower price") << int(PriceColumn) << "2" << QStringList{"boss/boss1234"} << "2"
                                 << "49" << "低于系统价销售" << "“可乐”（690）单价 3 → 2（系统价 3）";
    QTest::newRow("quantity 0") << int(QuantityColumn) << "0" << QStringList{"boss/boss1234"} << "0"
                                << "50" << "数量为零或负数" << "“可乐”（690）数量 1 → 0";
    // At price 3 a quantity of -2 gives a subtotal of -6 and puts two bottles back, 50 to 52. The
    // wrong password before the right one must not spoil the approval.
    QTest::newRow("negative quantity, after a wrong password")
        << int(QuantityColumn) << "-2" << QStringList{"boss/wrong", "boss/boss1234"} << "-6" << "52"
        << "数量为零或负数" << "“可乐”（690）数量 1 → -2";
  }
  void theOwnersPasswordApprovesTheOverrideForTheSale() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QStringList, tries);
    QFETCH(QString, subtotal);
    QFETCH(QString, stock);
    QFETCH(QString, action);
    QFETCH(QString, details);
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    Scan(h, "690");
    QStringList shown;
    QString asked;
    AnswerApproval(h, tries, &shown, &asked);
    Edit(h, column, typed);
    QVERIFY(h.AllAnswered());
    // The last try is the accepted one and leaves no message: two tries give one message, a single
    // try gives none.
    QCOMPARE(shown.size(), tries.size() - 1);
    QCOMPARE(asked, QStringLiteral("操作员“anna”请求：\n") + details);
    QCOMPARE(Cell(h, 1, column), typed);
    QCOMPARE(Cell(h, 1, SubtotalColumn), subtotal);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：店主“boss”已授权：%1。").arg(details));
    // Nothing is recorded before the sale is stored.
    QCOMPARE(ActionRecords(h), QList<QStringList>());
    h.Click("按钮2");
    QVERIFY2(h.StatusText().startsWith("提示：结账操作成功！"), qPrintable(h.StatusText()));
    QCOMPARE(Stock(h, "690"), stock);
    // The record carries the number of the stored sale, which ties the owner's word to that
    // document.
    QCOMPARE(ActionRecords(h),
             (QList<QStringList>{{"anna", "boss", action, StoredSaleNumber(h), details}}));
    // The approval was for that sale: the next one asks again.
    Scan(h, "690");
    // No tries are given, so the window is cancelled and the new sale's line returns to what the
    // scan gave it: price 3 or quantity 1.
    AnswerApproval(h, {}, &shown);
    Edit(h, column, typed);
    QVERIFY(h.AllAnswered());
    QCOMPARE(Cell(h, 1, column), QString(column == PriceColumn ? "3" : "1"));
  }

  void anEditThatNeedsNoWordDropsTheApproval() {
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    Scan(h, "690");
    QStringList shown;
    AnswerApproval(h, {"boss/boss1234"}, &shown);
    Edit(h, QuantityColumn, "-1");
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("-1"));
    // A rescan raises the approved quantity to 0: still covered by the approval.
    Scan(h, "690");
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("0"));
    // Back to a positive quantity, then below again: the owner is asked again.
    ExpectNoWindow(h);
    Edit(h, QuantityColumn, "2");
    // The unused answer shows that no window came up for the positive quantity; it is dropped
    // before a real answer is queued.
    QVERIFY(!h.AllAnswered());
    h.ForgetAnswers();
    AnswerApproval(h, {}, &shown);
    Edit(h, QuantityColumn, "-1");
    QVERIFY(h.AllAnswered());
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("2"));
    // The sale goes out with the quantity 2, so 50 becomes 48. The approval once given for -1
    // leaves no record, since no override is left in the sale.
    h.Click("按钮2");
    QCOMPARE(Stock(h, "690"), QStringLiteral("48"));
    QCOMPARE(ActionRecords(h), QList<QStringList>());
  }

  // A price typed above a promotion's is the cashier's own; when the promotion ends before the
  // checkout, that price is below the system's, and the checkout wants the owner's word.
  void theCheckoutStopsAPriceBelowTheSystemsThatNobodyApproved() {
    GuiHarness h;
    // The special price ends on the very day of the scan, so the system's price is 2 now and 3
    // after midnight.
    ShopWithAccounts(h, "anna", "anna1234", m_moment.date());
    Scan(h, "690");
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("2"));
    ExpectNoWindow(h);
    Edit(h, PriceColumn, "2.5");
    QVERIFY(!h.AllAnswered());
    h.ForgetAnswers();
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("2.5"));
    // The line stays in the list while the day changes. Its 2.5 was above the system's 2 and is
    // now below 3, although nobody edited it.
    store::PinClockForTesting(m_moment.addDays(1));
    h.Click("按钮2");
    QCOMPARE(h.StatusText(),
             QStringLiteral("错误：“可乐”的单价2.5低于系统价3，需店主授权：请重新输入单价或删除此商品。"));
    QCOMPARE(h.Db().RecordCount("2026出库单"), 0);
    QCOMPARE(Stock(h, "690"), QStringLiteral("50"));
    // The same price typed again asks the owner, and then the sale goes through.
    QStringList shown;
    AnswerApproval(h, {"boss/boss1234"}, &shown);
    // Typing the value the cell already holds must still be taken as an edit, or the cashier could
    // not get the owner's approval.
    Edit(h, PriceColumn, "2.5");
    QVERIFY(h.AllAnswered());
    h.Click("按钮2");
    QCOMPARE(Stock(h, "690"), QStringLiteral("49"));
    // Old and new price are both 2.5, so the details name one price without an arrow, unlike "3 →
    // 2" in the test above.
    QCOMPARE(ActionRecords(h), (QList<QStringList>{{"anna", "boss", "低于系统价销售", StoredSaleNumber(h),
                                                     "“可乐”（690）单价 2.5（系统价 3）"}}));
  }

  void theOwnerAndAShopWithoutAccountsNeedNoWindow_data() {
    QTest::addColumn<bool>("accounts");
    QTest::newRow("owner signed in") << true;
    QTest::newRow("shop without accounts") << false;
  }
  void theOwnerAndAShopWithoutAccountsNeedNoWindow() {
    QFETCH(bool, accounts);
    GuiHarness h;
    if (accounts) {
      ShopWithAccounts(h, "boss", "boss1234");
    } else {
      h.Start();
      AddStock(h, {{"条码", "690"}, {"商品名称", "可乐"}, {"售价", "3"}, {"数量", "50"}});
    }
    Scan(h, "690");
    ExpectNoWindow(h);
    Edit(h, PriceColumn, "2");
    // Both overrides stand on one line: 2 × -2 gives -4, and the stock rises from 50 to 52.
    Edit(h, QuantityColumn, "-2");
    QCOMPARE((QStringList{Cell(h, 1, PriceColumn), Cell(h, 1, QuantityColumn), Cell(h, 1, SubtotalColumn)}),
             (QStringList{"2", "-2", "-4"}));
    h.Click("按钮2");
    // Checked after the checkout, so it covers both edits and the checkout itself.
    QVERIFY(!h.AllAnswered());
    h.ForgetAnswers();
    QCOMPARE(Stock(h, "690"), QStringLiteral("52"));
    // Nobody approved anything: nothing to record.
    QCOMPARE(ActionRecords(h), QList<QStringList>());
  }

  void aCashiersPriceAtTheScanIsApprovedAndAdjusted_data() {
    QTest::addColumn<bool>("approved");
    QTest::newRow("approved") << true;
    QTest::newRow("cancelled") << false;
  }
  void aCashiersPriceAtTheScanIsApprovedAndAdjusted() {
    QFETCH(bool, approved);
    GuiHarness h;
    ShopWithAccounts(h, "anna", "anna1234");
    // The price box comes before the approval window, and the answers are queued in that order.
    h.AnswerInput("4");
    QStringList shown;
    QString asked;
    AnswerApproval(h, approved ? QStringList{"boss/boss1234"} : QStringList(), &shown, &asked);
    Scan(h, "691");
    QVERIFY(h.AllAnswered());
    // No system price: it would tell the cashier the cost.
    QCOMPARE(h.AnsweredTexts().size(), 1);
    QVERIFY2(h.AnsweredTexts().first().startsWith(sales::UnpricedGoodsNotice + "\n条码：691"),
             qPrintable(h.AnsweredTexts().first()));
    // 2.4 is what the shop paid for 雪碧.
    QVERIFY(!h.AnsweredTexts().first().contains("2.4"));
    QCOMPARE(asked, QStringLiteral("操作员“anna”请求：\n“雪碧”（691）尚未定价，定价 4 元"));
    if (!approved) {
      QCOMPARE(h.StatusText(), sales::RefusedOverrideMessage(sales::OverrideKind::PriceAtScan));
      QCOMPARE(Lines(h), 0);
      QCOMPARE(Stock(h, "691", "售价"), QString());
      QCOMPARE(h.Db().RecordCount("2026调价单"), 0);
      QCOMPARE(ActionRecords(h), QList<QStringList>());
      // The rest describes an approved price; a cancelled one has left no line, no price and no
      // adjustment.
      return;
    }
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("4"));
    QCOMPARE(Stock(h, "691", "售价"), QStringLiteral("4"));
    QCOMPARE(h.Db().Query("SELECT \"单号\",\"条码\",\"商品名称\",\"原售价\",\"新售价\",\"原因\",\"操作员\" "
                          "FROM \"2026调价单\""),
             (store::Rows{{"1", "691", "雪碧", "", "4", "2", "anna"}}));
    // No sale has been stored yet: a price given at the scan is recorded at once under the number
    // of its adjustment, 1, while the other overrides wait for the checkout.
    QCOMPARE(ActionRecords(h), (QList<QStringList>{{"anna", "boss", "收银台定价", "1",
                                                     "“雪碧”（691）尚未定价，定价 4 元"}}));
  }

  void theOwnersPriceAtTheScanIsOfferedAndAdjusted() {
    GuiHarness h;
    ShopWithAccounts(h, "boss", "boss1234");
    h.AnswerMessageBox(QMessageBox::Yes);
    Scan(h, "691");
    QVERIFY(h.AllAnswered());
    // The owner is offered a price to accept with Yes, 3 for goods bought at 2.4, where the
    // cashier has to type one.
    QVERIFY(h.AnsweredTexts().value(0).contains("系统自动定价为：3元"));
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("3"));
    QCOMPARE(h.Db().Query("SELECT \"新售价\",\"操作员\" FROM \"2026调价单\""),
             (store::Rows{{"3", "boss"}}));
    QCOMPARE(ActionRecords(h), QList<QStringList>());
  }

  void aCashiersPurchaseKeepsTheStoredPrices_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("prices");
    QTest::newRow("cashier") << "anna"
                             << "提示：进货已保存，商品的售价和批发价保持不变（改价需店主在调价页调整）。"
                             << QStringList{"3", "2.8"};
    QTest::newRow("owner") << "boss" << purchasing::PurchaseSavedMessage << QStringList{"3.5", "3"};
  }
  void aCashiersPurchaseKeepsTheStoredPrices() {
    QFETCH(QString, account);
    QFETCH(QString, status);
    QFETCH(QStringList, prices);
    GuiHarness h;
    // Both accounts use their name followed by 1234 as the password.
    ShopWithAccounts(h, account, account + "1234");
    purchase_page::Open(h);
    purchase_page::AddSupplier(h, "鲜丰食品", "饮料批发");
    purchase_page::ChooseSupplier(h, "鲜丰食品");
    purchase_page::EnterLine(h, "690", "可乐", "2.2", "3.5", "3", "10");
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Click("进货确定按钮");
    QCOMPARE(h.StatusText(), status);
    QCOMPARE((QStringList{Stock(h, "690", "售价"), Stock(h, "690", "批发价")}), prices);
    // The cost and the stock, 50 + 10, are taken over for both accounts; what differs is the
    // selling and wholesale price.
    QCOMPARE((QStringList{Stock(h, "690", "进价"), Stock(h, "690")}), (QStringList{"2.2", "60"}));
  }
};

// Supplies main() with a QApplication. The class is declared in a .cpp, so its moc output has to
// be included below for the slots to be found.
QTEST_MAIN(CounterApprovalTest)
#include "tst_counter_approval.moc"
