/*
 * Checks the counter's key table for repeats, the text shown for a key, and the way from a pressed
 * key to an action and its handler. The table and text checks use free functions, while the
 * dispatcher tests each build their own CounterKeyDispatch, so no binding carries over between
 * them. A pressed key finds an action only while that action has a handler, so the bindings have
 * to come before the lookups.
 */
#include <QSet>
#include <QtTest>

#include "sales/counter_key_dispatch.h"

using sales::CounterAction;
using sales::CounterKeyDispatch;

// The one way from a counter key to its action, and the table it reads.
class CounterKeyDispatchTest : public QObject {
  Q_OBJECT
 private slots:
  // One key, one action: a key shared by two would run whichever comes first.
  void noTwoActionsShareAKey() {
    QSet<int> keys;
    QSet<int> actions;
    for (const sales::CounterKey &key : sales::CounterKeys()) {
      // The combined value holds the modifiers as well as the key, so Del and Ctrl+Del count as
      // two keys.
      QVERIFY2(!keys.contains(key.key.toCombined()), qPrintable(sales::KeyText(key.action)));
      QVERIFY(!actions.contains(int(key.action)));
      QVERIFY(!key.what.isEmpty());
      keys.insert(key.key.toCombined());
      actions.insert(int(key.action));
    }
    // The actions are distinct by now, so this count proves that none is left out, given an enum
    // that runs from 0 without gaps and ends at CancelSale. An action added after CancelSale has
    // to move this bound.
    QCOMPARE(actions.size(), int(CounterAction::CancelSale) + 1);
  }

  void keyTexts_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::newRow("F-key") << int(CounterAction::Checkout) << "F12";
    QTest::newRow("with Shift") << int(CounterAction::SaleDiscount) << "Shift+F5";
    QTest::newRow("Del") << int(CounterAction::DeleteLine) << "Del";
    QTest::newRow("with Ctrl") << int(CounterAction::CancelSale) << "Ctrl+Del";
  }
  void keyTexts() {
    QFETCH(int, action);
    QFETCH(QString, text);
    QCOMPARE(sales::KeyText(CounterAction(action)), text);
    QCOMPARE(sales::CaptionWithKey("结  算", CounterAction(action)), "结  算 (" + text + ")");
  }

  void pressedKeyToAction_data() {
    QTest::addColumn<QKeyCombination>("pressed");
    QTest::addColumn<int>("action");  // -1: none
    QTest::newRow("bound key") << QKeyCombination(Qt::Key_F12) << int(CounterAction::Checkout);
    // The keypad's Del arrives with a modifier of its own, which the lookup must disregard while
    // Ctrl, Shift and Alt still count.
    QTest::newRow("Del on the keypad")
        << QKeyCombination(Qt::KeypadModifier, Qt::Key_Delete) << int(CounterAction::DeleteLine);
    QTest::newRow("Ctrl+Del is not Del")
        << QKeyCombination(Qt::ControlModifier, Qt::Key_Delete) << int(CounterAction::CancelSale);
    // The table gives Shift+F5 to SaleDiscount, but the test binds no handler to it, so the key
    // finds nothing.
    QTest::newRow("Shift+F5 is not F5")
        << QKeyCombination(Qt::ShiftModifier, Qt::Key_F5) << -1;
    QTest::newRow("F5 unbound") << QKeyCombination(Qt::Key_F5) << -1;
    QTest::newRow("no counter key") << QKeyCombination(Qt::Key_A) << -1;
    QTest::newRow("Alt+F12") << QKeyCombination(Qt::AltModifier, Qt::Key_F12) << -1;
  }
  void pressedKeyToAction() {
    QFETCH(QKeyCombination, pressed);
    QFETCH(int, action);
    CounterKeyDispatch dispatch;
    for (CounterAction bound : {CounterAction::Checkout, CounterAction::DeleteLine,
                                CounterAction::CancelSale}) {
      dispatch.On(bound, [] {});
    }
    const std::optional<CounterAction> found = dispatch.ActionOf(pressed);
    QCOMPARE(found ? int(*found) : -1, action);
  }

  // A second binding replaces the first; an empty one unbinds; Run says whether anything ran.
  void bindingRunsTheLatestHandler() {
    CounterKeyDispatch dispatch;
    QStringList ran;
    QVERIFY(!dispatch.Run(CounterAction::Hold));
    dispatch.On(CounterAction::Hold, [&] { ran << "first"; });
    dispatch.On(CounterAction::Hold, [&] { ran << "second"; });
    QVERIFY(dispatch.Run(CounterAction::Hold));
    QCOMPARE(ran, QStringList({"second"}));
    dispatch.On(CounterAction::Hold, nullptr);
    QVERIFY(!dispatch.Handles(CounterAction::Hold));
    QVERIFY(!dispatch.ActionOf(QKeyCombination(Qt::Key_F6)));
    QVERIFY(!dispatch.Run(CounterAction::Hold));
    // Still one entry: the refused Run called neither of the old handlers.
    QCOMPARE(ran, QStringList({"second"}));
  }
};

QTEST_GUILESS_MAIN(CounterKeyDispatchTest)
#include "tst_counter_key_dispatch.moc"
