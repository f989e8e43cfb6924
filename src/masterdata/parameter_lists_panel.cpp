/*
 * Keeps the drop-down lists of four goods-form combo boxes in step with the stored parameter
 * values. Entering an empty box reads its list afresh from the database, and leaving the
 * main-parameter box stores a new value if the operator has the right to do so. The category box
 * also serves as the source from which other pages' category list boxes are filled. Throughout,
 * replacing a list must leave the typed text as it was.
 */
#include "masterdata/parameter_lists_panel.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QListWidget>

#include "masterdata/parameter_lists.h"
#include "operators/rights_panel.h"

namespace masterdata {

ParameterListsPanel::ParameterListsPanel(ui::MainForm &form, store::Shop &shop,
                                         const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  for (const int kind : {CategoryKind, UnitKind, SpecificationKind, MainParameterKind}) {
    ComboOfKind(kind)->installEventFilter(this);
  }
}

// Two of the six kinds have no combo box and give null, which FillParameterList checks for.
QComboBox *ParameterListsPanel::ComboOfKind(int kind) const {
  const ui::GoodsPage &p = m_form.goods;
  switch (kind) {
    case CategoryKind:
      return p.categoryBox;
    case UnitKind:
      return p.unitBox;
    case SpecificationKind:
      return p.specificationBox;
    case MainParameterKind:
      return p.keyIndicatorBox;
    default: return nullptr;
  }
}

// Emptying or filling an editable combo box would replace what is typed in it; the text
// belongs to the user, only the list changes.
void ParameterListsPanel::EmptyList(QComboBox *combo) {
  const QString typed = combo->currentText();
  combo->clear();
  combo->setEditText(typed);
}

// Values are added to what the box already holds, so callers run EmptyList first; otherwise each
// value would appear twice.
void ParameterListsPanel::FillParameterList(int kind) {
  QComboBox *combo = ComboOfKind(kind);
  if (combo == nullptr) return;
  const QStringList values = ParameterValues(m_shop.db, kind);
  if (values.isEmpty()) return;
  const QString typed = combo->currentText();
  combo->addItems(values);
  combo->model()->sort(0);
  // Adding items to an empty combo box selects the first one and overwrites the edit text, and
  // dropping the selection clears it. The typed text must therefore be put back last.
  combo->setCurrentIndex(-1);
  combo->setEditText(typed);
}

// Refills categoryBox as a side effect and copies its items; with no categories stored, both lists
// end up empty.
void ParameterListsPanel::FillCategoryListBox(QListWidget *list) {
  QComboBox *categories = ComboOfKind(CategoryKind);
  EmptyList(categories);
  list->clear();
  FillParameterList(CategoryKind);
  list->setSortingEnabled(true);
  for (int i = 0; i < categories->count(); ++i) list->addItem(categories->itemText(i));
}

bool ParameterListsPanel::eventFilter(QObject *watched, QEvent *event) {
  const bool focusIn = event->type() == QEvent::FocusIn;
  const bool focusOut = event->type() == QEvent::FocusOut;
  // The combo box's own drop-down list takes the focus without the box losing it.
  if ((focusIn || focusOut) &&
      static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
    for (const int kind : {CategoryKind, UnitKind, SpecificationKind, MainParameterKind}) {
      QComboBox *combo = ComboOfKind(kind);
      if (watched != combo) continue;
      // A box that already holds text keeps its present list.
      if (focusIn && combo->currentText().isEmpty()) {
        EmptyList(combo);
        FillParameterList(kind);
      }
      // The tests run from cheap to costly, and the right is asked for last, so leaving the box
      // with a known value never brings a refusal. The other three kinds are not stored here;
      // GoodsPanel::SaveGoods passes theirs on with the goods.
      if (focusOut && kind == MainParameterKind && !combo->currentText().isEmpty() &&
          !ParameterValues(m_shop.db, kind).contains(combo->currentText()) &&
          !operators::RefusedWithout(m_session, operators::Right::ChangeShopSettings,
                                     m_form.statusBar)) {
        // Qt does not support exceptions leaving an event handler, so a database error has to end
        // here as a message.
        try {
          AddParameterValue(m_shop.db, kind, combo->currentText());
        } catch (const store::DbError &e) {
          m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace masterdata
