/*
 * Holds the key table and the lookups on it: KeyOf finds an action's key, KeyText spells it and
 * CaptionWithKey puts it behind a caption, so that labels and key matching follow one list.
 */
#include "sales/counter_keys.h"

namespace sales {

const QList<CounterKey> &CounterKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const QList<CounterKey> keys = {
      {CounterAction::KeyHelp, QKeyCombination(Qt::Key_F1), QStringLiteral("快捷键一览")},
      {CounterAction::Scan, QKeyCombination(Qt::Key_F2), QStringLiteral("回到条码框扫码")},
      {CounterAction::Quantity, QKeyCombination(Qt::Key_F3), QStringLiteral("修改当前行数量")},
      {CounterAction::Price, QKeyCombination(Qt::Key_F4), QStringLiteral("修改当前行单价")},
      {CounterAction::DeleteLine, QKeyCombination(Qt::Key_Delete), QStringLiteral("删除当前行")},
      {CounterAction::LineDiscount, QKeyCombination(Qt::Key_F5), QStringLiteral("当前行打折")},
      {CounterAction::SaleDiscount, QKeyCombination(Qt::ShiftModifier, Qt::Key_F5),
       QStringLiteral("整单打折")},
      {CounterAction::Hold, QKeyCombination(Qt::Key_F6), QStringLiteral("挂单")},
      {CounterAction::Recall, QKeyCombination(Qt::Key_F7), QStringLiteral("取单")},
      {CounterAction::Member, QKeyCombination(Qt::Key_F8), QStringLiteral("会员卡")},
      {CounterAction::RoundOff, QKeyCombination(Qt::Key_F9), QStringLiteral("抹零")},
      {CounterAction::Return, QKeyCombination(Qt::Key_F10), QStringLiteral("退货")},
      {CounterAction::HandOver, QKeyCombination(Qt::Key_F11), QStringLiteral("交班")},
      {CounterAction::Checkout, QKeyCombination(Qt::Key_F12), QStringLiteral("结算")},
      {CounterAction::CancelSale, QKeyCombination(Qt::ControlModifier, Qt::Key_Delete),
       QStringLiteral("取消整单")},
  };
  return keys;
}

QKeyCombination KeyOf(CounterAction action) {
  for (const CounterKey &key : CounterKeys()) {
    if (key.action == action) return key.key;
  }
  // An action without an entry gets the default combination, which has no modifiers.
  return QKeyCombination();
}

QString KeyText(CounterAction action) {
  const QKeyCombination key = KeyOf(action);
  QString text;
  if (key.keyboardModifiers() & Qt::ControlModifier) text += QStringLiteral("Ctrl+");
  if (key.keyboardModifiers() & Qt::ShiftModifier) text += QStringLiteral("Shift+");
  const Qt::Key k = key.key();
  // Qt numbers F1 to F35 in sequence: Key_F5 - Key_F1 + 1 is 5, which gives F5, or Shift+F5 with
  // the modifier already in text.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F35) return text + QStringLiteral("F%1").arg(k - Qt::Key_F1 + 1);
  if (k == Qt::Key_Delete) return text + QStringLiteral("Del");
  // Shows the key's code as a character, which suits printable keys: Key_A is 0x41, the letter A.
  return text + QChar(k);
}

QString CaptionWithKey(const QString &caption, CounterAction action) {
  // Both places are filled in one call, so a %1 inside the caption is not replaced in turn.
  return QStringLiteral("%1 (%2)").arg(caption, KeyText(action));
}

}  // namespace sales
