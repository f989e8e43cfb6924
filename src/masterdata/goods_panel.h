#pragma once

#include <QObject>
#include <functional>
#include <QPoint>
#include <QStringList>

#include "masterdata/goods_catalogue.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QAction;
class QListWidget;
class QMenu;

namespace masterdata {

class ParameterListsPanel;
class PluListPanel;
struct GoodsWeighing;

// The goods-information panel (content page 3): the form goodsForm adds goods to the catalogue
// or rewrites the goods taken from goodsList through the popup menu "商品信息补全"; and the
// list fillers it shares with the split, pricing, inventory and price-adjustment pages.
class GoodsPanel : public QObject {
  Q_OBJECT
 public:
  GoodsPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
             QObject *parent = nullptr);
  ~GoodsPanel() override;
  // The ribbon's "商品增补": the form back in add mode (its texts stay), the list emptied.
  void EnterAddMode();
  // Appends every catalogue record to list (seventeen columns) and shows the count.
  void LoadGoodsCatalogue(ui::ListView *list);
  // Categories into categoryBox and the given list box (sorted).
  void FillCategoryListBox(QListWidget *list);
  // A barcode typed that the list does not know is looked up in the loaded barcode library;
  // the lookup fills the form's empty inputs and answers whether it found the barcode.
  void SetLibraryLookup(std::function<bool(const QString &barcode)> lookup) {
    m_libraryLookup = std::move(lookup);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  std::function<bool(const QString &)> m_libraryLookup;
  void SaveGoods();       // "确  定"
  void ResetGoodsForm();  // "取  消", and after every save
  bool AskDuplicateBarcode();
  // Leaving barcodeBox: is the barcode already in the list? True when the barcode library
  // filled some of the form's inputs.
  bool CheckEnteredBarcode();
  // The barcode is in none of the listed goods; true when the library filled inputs.
  bool ReportBarcodeNotListed(const QString &barcode);
  void OnListRightClicked(int row, const QPoint &globalPos);
  void TakeRowForModification();  // "信息修改"
  void FillEmptyInputsFromRow();  // "信息补缺"
  void BorrowRow();               // "信息借用"
  // The list row showing the goods being modified: EditRow, or where a sort has moved it.
  int RowBeingModified() const;

  // The 计重 part of the form: the tick, the unit and the PLU as typed.
  GoodsWeighing FormWeighing() const;
  void SetWeighing(const GoodsWeighing &weighing);

  QStringList FormTexts() const;
  QString InputText(int k) const;  // k = 1 … 14
  void SetInputText(int k, const QString &text);
  QStringList SelectedRow() const;

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  ParameterListsPanel *m_parameterLists = nullptr;
  PluListPanel *m_pluList = nullptr;
  QMenu *m_menu = nullptr;
  QAction *m_fillEmptyAction = nullptr;
  int m_editRow = -1;  // row of goodsList being modified; -1: add mode
  // The catalogue as last read for a list: the goods, split and pricing pages list the same
  // records, and a record unchanged since then shares its texts with it rather than being
  // held once more (200,000 goods take about 200 MB a copy).
  store::Rows m_lastCatalogue;
  // The library filled the form as the mouse went down on confirmButton ...
  bool m_filledOnTheWayToSave = false;
  // ... so the click that press belongs to does not save.
  bool m_holdThisClick = false;
  GoodsIdentity m_editIdentity;
};

}  // namespace masterdata
