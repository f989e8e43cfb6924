#pragma once

#include <QKeyCombination>
#include <QList>
#include <QString>

// The keys of the counter, in one table: the buttons show them, the help card (F1) lists
// them, and no two actions may share one. A cashier works a whole sale from the keyboard.
namespace sales {

enum class CounterAction {
  KeyHelp,        // the help card of these keys
  Scan,           // focus back to the barcode box
  Quantity,       // the quantity of the current line
  Price,          // the unit price of the current line
  DeleteLine,     // the current line off the sale
  LineDiscount,   // a discount on the current line
  SaleDiscount,   // a discount on the whole sale
  Hold,           // 挂单
  Recall,         // 取单
  Member,         // the member's card
  RoundOff,       // 抹零
  Return,         // 退货
  HandOver,       // 交班
  Checkout,       // 结算
  CancelSale,     // 取消: the sale off the grid
};

struct CounterKey {
  CounterAction action;
  QKeyCombination key;
  QString what;  // for the help card: what the key does
};

// Every counter key, in the order the help card lists them.
const QList<CounterKey> &CounterKeys();
// The key of action.
QKeyCombination KeyOf(CounterAction action);
// The key's name as a button shows it: "F6", "Shift+F5", "Del".
QString KeyText(CounterAction action);
// A button's caption with its key: "挂单 (F6)".
QString CaptionWithKey(const QString &caption, CounterAction action);

}  // namespace sales
