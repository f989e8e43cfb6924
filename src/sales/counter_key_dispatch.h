#pragma once

#include <QKeyCombination>
#include <functional>
#include <map>
#include <optional>

#include "sales/counter_keys.h"

namespace sales {

// The one way from a counter key (the table of counter_keys.h) to what it does. Each
// subsystem binds its own action with On(); a key whose action has nobody behind it yet is
// left to the widget that has the focus.
class CounterKeyDispatch {
 public:
  // Binds action to handler; a second call for the same action replaces the first.
  void On(CounterAction action, std::function<void()> handler);
  bool Handles(CounterAction action) const;
  // The action of a pressed key, when the table has one and something is bound to it.
  // Keypad and other modifiers beyond Ctrl, Shift and Alt do not count: Del on the keypad
  // is Del.
  std::optional<CounterAction> ActionOf(QKeyCombination pressed) const;
  // Runs the handler of action; false when nothing is bound to it.
  bool Run(CounterAction action) const;

 private:
  std::map<CounterAction, std::function<void()>> m_handlers;
};

}  // namespace sales
