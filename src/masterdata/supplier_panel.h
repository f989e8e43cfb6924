#pragma once

#include <QObject>
#include <QPoint>
#include <QStringList>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QMenu;

namespace masterdata {

// The supplier panel (content page 1): the form supplierForm adds a supplier or modifies the one
// taken from the list supplierList through the popup menu "添加供货商".
class SupplierPanel : public QObject {
  Q_OBJECT
 public:
  SupplierPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                QObject *parent = nullptr);
  // Fills supplierList with every supplier in table order.
  void LoadSuppliers();

 private:
  void OnListRightClicked(int row, const QPoint &globalPos);
  void TakeEditRowIntoForm();  // "修改本条数据"
  void CancelEditing();        // "取  消"
  void SaveSupplier();         // "确  定"
  void SetModifyMode(bool modify);
  QStringList FormTexts() const;
  void SetFormTexts(const QStringList &texts);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  QMenu *m_menu = nullptr;
  int m_editRow = -1;  // the supplierList row of the last right-click, -1 for none
  bool m_modifyMode = false;
};

}  // namespace masterdata
