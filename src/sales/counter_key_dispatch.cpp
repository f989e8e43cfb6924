/*
 * Links pressed keys to the functions bound to them: On fills one map by action, ActionOf matches
 * a key against the bound entries of CounterKeys, and Run calls the handler it finds.
 */
#include "sales/counter_key_dispatch.h"

namespace sales {

namespace {

QKeyCombination Plain(QKeyCombination key) {
  constexpr Qt::KeyboardModifiers counted =
      Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
  return QKeyCombination(key.keyboardModifiers() & counted, key.key());
}

}  // namespace

void CounterKeyDispatch::On(CounterAction action, std::function<void()> handler) {
  // An empty function unbinds the action, so no stored handler is empty and Run can call whatever
  // it finds.
  if (handler) {
    m_handlers[action] = std::move(handler);
  } else {
    m_handlers.erase(action);
  }
}

bool CounterKeyDispatch::Handles(CounterAction action) const {
  return m_handlers.count(action) > 0;
}

std::optional<CounterAction> CounterKeyDispatch::ActionOf(QKeyCombination pressed) const {
  const QKeyCombination key = Plain(pressed);
  for (const CounterKey &entry : CounterKeys()) {
    if (Plain(entry.key) == key && Handles(entry.action)) return entry.action;
  }
  return std::nullopt;
}

bool CounterKeyDispatch::Run(CounterAction action) const {
  const auto found = m_handlers.find(action);
  if (found == m_handlers.end()) return false;
  // A copy: the handler may bind keys anew while it runs.
  const std::function<void()> handler = found->second;
  handler();
  return true;
}

}  // namespace sales
