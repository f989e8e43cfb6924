#include "sales/counter_key_panel.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

namespace sales {

CounterKeyPanel::CounterKeyPanel(ui::MainForm &form, QObject *parent)
    : QObject(parent), m_form(form) {
  // On the application: a key reaches the focused control first, and the focus may be on
  // any of the page's controls, including a cell editor the grid creates on the fly.
  qApp->installEventFilter(this);
  // After an edit of a price or quantity the next scan goes to the barcode box, not into
  // the grid.
  QTableWidget *grid = m_form.sales.saleGrid;
  connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    if (m_form.sales.page->isVisible()) m_form.sales.barcodeBox->setFocus();
  });
}

std::optional<CounterAction> CounterKeyPanel::ActionFor(QObject *watched,
                                                        const QKeyEvent &key) const {
  const std::optional<CounterAction> action = m_dispatch.ActionOf(key.keyCombination());
  if (!action) return std::nullopt;
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
    return std::nullopt;
  }
  auto *target = qobject_cast<QWidget *>(watched);
  QWidget *mainWindow = m_form.window->window();
  if (target == nullptr || target->window() != mainWindow) return std::nullopt;
  // A key travels from the focused control up through its parents: it is taken once, where
  // it first arrives.
  if (target != QApplication::focusWidget() && target != mainWindow->focusWidget() &&
      target != mainWindow) {
    return std::nullopt;
  }
  if (m_form.contentPages->currentIndex() != ui::SalesPageIndex || !m_form.sales.page->isVisible()) {
    return std::nullopt;
  }
  if (*action == CounterAction::DeleteLine || *action == CounterAction::CancelSale) {
    const auto *box = qobject_cast<const QLineEdit *>(target);
    if (box != nullptr && !box->text().isEmpty() && !box->isReadOnly()) return std::nullopt;
  }
  return action;
}

bool CounterKeyPanel::EndGridEdit() {
  QTableWidget *grid = m_form.sales.saleGrid;
  QWidget *focus = QApplication::focusWidget();
  // The grid's only widgets inside its viewport are the editors it opens.
  if (focus == nullptr || !grid->viewport()->isAncestorOf(focus)) return false;
  QWidget *editor = focus;
  while (editor->parentWidget() != grid->viewport()) editor = editor->parentWidget();
  // What Enter in the editor does.
  QAbstractItemDelegate *delegate = grid->itemDelegate();
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

bool CounterKeyPanel::NameSearchKey(const QKeyEvent &key) {
  QListWidget *list = m_form.sales.nameSearchResults;
  const int k = key.key();
  if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if (list->count() == 0) return k != Qt::Key_Return && k != Qt::Key_Enter;
  const QList<QListWidgetItem *> marked = list->selectedItems();
  int row = marked.isEmpty() ? -1 : list->row(marked.first());
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    if (row < 0) {
      const QSignalBlocker quiet(list);
      list->setCurrentRow(0);
    }
    // What a click on the entry does.
    emit list->itemSelectionChanged();
    return true;
  }
  row = k == Qt::Key_Down ? qMin(row + 1, list->count() - 1) : qMax(row - 1, 0);
  // Marked, not yet taken: a click takes an entry at once, the arrows only walk.
  const QSignalBlocker quiet(list);
  list->setCurrentRow(row);
  list->scrollToItem(list->item(row));
  return true;
}

bool CounterKeyPanel::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  const auto &key = *static_cast<QKeyEvent *>(event);
  if (type == QEvent::KeyPress && watched == m_form.sales.nameSearchBox &&
      key.modifiers() == Qt::NoModifier && NameSearchKey(key)) {
    return true;
  }
  const std::optional<CounterAction> action = ActionFor(watched, key);
  if (!action) return false;
  // Accepted as an override, the key comes back as a key press, and nothing else binds it.
  event->accept();
  if (type == QEvent::ShortcutOverride) return true;
  // A held-down key would check out twice or delete line after line.
  if (key.isAutoRepeat()) return true;
  if (EndGridEdit()) {
    // An edit that needs the owner's word asks for it once the editor has closed: the key
    // acts after that.
    QTimer::singleShot(0, this, [this, act = *action] { m_dispatch.Run(act); });
  } else {
    m_dispatch.Run(*action);
  }
  return true;
}

}  // namespace sales
