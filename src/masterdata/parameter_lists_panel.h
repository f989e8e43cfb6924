#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QComboBox;
class QListWidget;

namespace masterdata {

// The combo boxes categoryBox–keyIndicatorBox of the goods form and the category lists of the
// inventory and price-adjustment pages, filled from 参数表. A new value goes into the lists
// only with the right to change the shop's settings.
class ParameterListsPanel : public QObject {
  Q_OBJECT
 public:
  ParameterListsPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                      QObject *parent = nullptr);
  // Appends the values of kind to its combo box, kept sorted; the typed text stays.
  void FillParameterList(int kind);
  // Every category into categoryBox (refilled) and the given list box (sorted).
  void FillCategoryListBox(QListWidget *list);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QComboBox *ComboOfKind(int kind) const;
  void EmptyList(QComboBox *combo);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace masterdata
