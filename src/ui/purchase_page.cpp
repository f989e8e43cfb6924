/*
 * Lays out the purchase page at fixed pixel positions and hands each widget a user can act on back
 * through the caller's PurchasePage, whose pointers stay null until BuildPurchasePage has run. The
 * form is a grid of numbered rows, so the small helpers turn a row index into coordinates and put
 * a caption beside its input. No signals are connected here; code that reacts to the page works
 * through the stored pointers. Qt's default Tab order follows creation order, so moving a creation
 * call can also move its stop in the Tab chain.
 */
#include "ui/purchase_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

constexpr int LabelLeft = 10;
constexpr int LabelWidth = 60;
constexpr int InputLeft = 75;
constexpr int InputWidth = 235;
constexpr int RowTop = 24;
constexpr int RowStep = 30;
constexpr int RowHeight = 24;

// The top edge of form row i, counted from 0: row 0 is at 24, row 4 at 24 + 4 * 30 = 144. RowStep
// exceeds RowHeight by 6, which is the gap between rows.
int Row(int i) { return RowTop + i * RowStep; }

// Puts a caption and an input of type T on one row and returns only the input. The caption's
// object name is the input's name with "标签" appended, so input names must differ for the label
// names to differ.
template <class T>
T *MakeRow(QWidget *form, int row, const QString &caption, const QString &name) {
  MakeLabel(form, name + QStringLiteral("标签"), caption, LabelLeft, Row(row), LabelWidth,
            RowHeight);
  return Make<T>(form, name, InputLeft, Row(row), InputWidth, RowHeight);
}

// A price kind chooser with the price box to its right, on one row.
QComboBox *MakeKindChooser(QWidget *form, int row, const QString &caption, const QString &name,
                           const QStringList &items) {
  MakeLabel(form, name + QStringLiteral("标签"), caption, LabelLeft, Row(row), LabelWidth,
            RowHeight);
  // At 90 wide the chooser ends at 165. The price box placed beside it starts at InputLeft + 95 =
  // 170 and is 235 - 95 = 140 wide, so it ends at 310 like the full-width inputs.
  auto *combo = Make<QComboBox>(form, name, InputLeft, Row(row), 90, RowHeight);
  // Filling an empty combo box makes its first item current, so the order of the items also
  // decides the starting choice.
  combo->addItems(items);
  return combo;
}

}  // namespace

void BuildPurchasePage(QWidget *page, PurchasePage &p) {
  p.page = page;
  p.quickSearchList = Make<QListWidget>(page, QStringLiteral("列表框1"), 8, 32, 320, 184);
  p.purchaseForm =
      MakeGroup(page, QStringLiteral("分组框4"), QStringLiteral("进货单号："), 8, 224, 320, 304);

  QWidget *form = p.purchaseForm;
  p.supplierNumberBox =
      MakeRow<QLineEdit>(form, 0, QStringLiteral("货单号"), QStringLiteral("进货编辑框1"));
  // This is real text, not a Qt placeholder: text() returns it until it is replaced, so a reader
  // of the box has to compare with PurchaseNumberPlaceholder before taking the content as a
  // number. The grey colour is set separately and does not follow the text.
  p.supplierNumberBox->setText(PurchaseNumberPlaceholder);
  SetTextColour(p.supplierNumberBox, QColor(128, 128, 128));
  p.supplierBox =
      MakeRow<DropDownComboBox>(form, 1, QStringLiteral("供货商"), QStringLiteral("组合框5"));
  p.barcodeBox =
      MakeRow<QLineEdit>(form, 2, QStringLiteral("条  码"), QStringLiteral("进货编辑框2"));
  p.goodsNameBox =
      MakeRow<QLineEdit>(form, 3, QStringLiteral("品  名"), QStringLiteral("进货编辑框3"));
  p.priceModeBox = MakeKindChooser(form, 4, QStringLiteral("进货价"), QStringLiteral("组合框12"),
                                   {QStringLiteral("单价"), QStringLiteral("小计")});
  p.purchasePriceBox = Make<QLineEdit>(form, QStringLiteral("进货编辑框4"), InputLeft + 95, Row(4),
                                       InputWidth - 95, RowHeight);
  p.retailPriceBox =
      MakeRow<QLineEdit>(form, 5, QStringLiteral("零售价"), QStringLiteral("进货编辑框5"));
  p.wholesaleModeBox =
      MakeKindChooser(form, 6, QStringLiteral("批发价"), QStringLiteral("本地进货组合框2"),
                      {QStringLiteral("固定发价"), QStringLiteral("增量递减")});
  p.wholesalePriceBox = Make<QLineEdit>(form, QStringLiteral("进货编辑框6"), InputLeft + 95, Row(6),
                                        InputWidth - 95, RowHeight);
  p.quantityBox =
      MakeRow<QLineEdit>(form, 7, QStringLiteral("数  量"), QStringLiteral("进货编辑框7"));
  // Row(8) + 6 = 270, and with a height of 30 the buttons end at 300, just inside the 304 high
  // group box. A further input row would need a taller box.
  p.confirmButton =
      MakeButton<QPushButton>(form, QStringLiteral("进货确定按钮"), QStringLiteral("确  定"),
                              InputLeft, Row(8) + 6, 110, 30);
  p.cancelButton =
      MakeButton<QPushButton>(form, QStringLiteral("进货取消按钮"), QStringLiteral("取  消"),
                              InputLeft + 125, Row(8) + 6, 110, 30);
  // A click on "确  定" leaves the caret where it is, so the confirmation itself can add the
  // line still being typed before it asks; the keyboard still reaches the buttons by Tab.
  p.confirmButton->setFocusPolicy(Qt::TabFocus);

  p.purchaseLines = Make<ListView>(page, QStringLiteral("超表6"), 327, 32, 488, 496);
  // The order here fixes the column indexes that cell access by number depends on.
  p.purchaseLines->SetColumns({{QStringLiteral("商品类别"), 70},
                               {QStringLiteral("品牌商标"), 70},
                               {QStringLiteral("条码"), 100},
                               {QStringLiteral("商品名称"), 140},
                               {QStringLiteral("单位"), 40},
                               {QStringLiteral("规格型号"), 70},
                               {QStringLiteral("主要参数"), 60},
                               {QStringLiteral("参数"), 50},
                               {QStringLiteral("进价"), 60},
                               {QStringLiteral("零售价"), 60},
                               {QStringLiteral("批发价"), 60},
                               {QStringLiteral("数量"), 50},
                               {QStringLiteral("生产日期"), 70},
                               {QStringLiteral("小计"), 70},
                               {QStringLiteral("类型"), 50}});
  // Keeps the lines in the order they are inserted; with sorting on, a Qt view may move rows and
  // make remembered row numbers point at other lines.
  p.purchaseLines->setSortingEnabled(false);
  p.printLabelsButton = MakeButton<QPushButton>(page, QStringLiteral("进货打印价签按钮"),
                                                QStringLiteral("打印价签"), 327, 3, 96, 26);

  // The three labels sit side by side in the panel, at 0, 105 and 210, and start with the texts of
  // an empty purchase.
  p.totalsPanel = MakeBox(page, QStringLiteral("图片框22"), 449, 535, 368, 20);
  p.lineCountLabel =
      MakeLabel(p.totalsPanel, QStringLiteral("标签5"), QStringLiteral("品类： 0"), 0, 0, 100, 20);
  p.totalQuantityLabel = MakeLabel(p.totalsPanel, QStringLiteral("标签15"),
                                   QStringLiteral("数量： 0"), 105, 0, 100, 20);
  p.totalAmountLabel = MakeLabel(p.totalsPanel, QStringLiteral("标签61"),
                                 QStringLiteral("总计： 0 元"), 210, 0, 158, 20);
}

}  // namespace ui
