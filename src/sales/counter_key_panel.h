#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "sales/counter_key_dispatch.h"
#include "ui/main_form.h"

class QKeyEvent;

namespace sales {

// The counter's keys at work: while the sale page shows, a key of the table runs its action
// wherever the focus is on the main window (barcode box, grid, name search, a ribbon
// button), and never while a dialog or a menu is open over it. Del and Ctrl+Del still edit
// a box that holds text; a key whose action has no handler stays with the focused control.
// The name search is worked from its box: the arrows choose in its list, Enter takes.
class CounterKeyPanel : public QObject {
  Q_OBJECT
 public:
  explicit CounterKeyPanel(ui::MainForm &form, QObject *parent = nullptr);

  // Binds action to handler (see CounterKeyDispatch::On).
  void On(CounterAction action, std::function<void()> handler) {
    m_dispatch.On(action, std::move(handler));
  }
  const CounterKeyDispatch &Dispatch() const { return m_dispatch; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The action the key pressed on watched is to run here; nothing when it is not ours.
  std::optional<CounterAction> ActionFor(QObject *watched, const QKeyEvent &key) const;
  // An edit open in the sale grid goes in before a key acts on the sale; true when one did.
  bool EndGridEdit();
  // Up and Down in the name box walk its list of goods, Enter takes the one marked; true when
  // the key was one of those.
  bool NameSearchKey(const QKeyEvent &key);

  ui::MainForm &m_form;
  CounterKeyDispatch m_dispatch;
};

}  // namespace sales
