/*
 * Lays out the price adjustment page: categories above the form on the left, the goods list on the
 * right. The form shows the chosen goods' present values in labels and takes the new prices and a
 * reason below them. Everything in the form is a child of adjustForm, so its positions count from
 * the form's corner, and hiding or disabling the form takes them all along. The value labels start
 * empty and no signals are connected here.
 */
#include "ui/adjust_page.h"

#include "ui/controls.h"
#include "ui/stock_columns.h"

namespace ui {

namespace {

// The caption starts at 8 and ends at 68, where the value begins; the value ends at 216, leaving 8
// pixels in the 224 wide form.
constexpr int CaptionWidth = 60;
constexpr int ValueLeft = 68;
constexpr int ValueWidth = 148;

QLabel *MakeShownValue(QWidget *box, const QString &name, const QString &caption, int top) {
  MakeLabel(box, QString(), caption, 8, top, CaptionWidth, 22);
  return MakeLabel(box, name, QString(), ValueLeft, top, ValueWidth, 22);
}

}  // namespace

void BuildAdjustPage(QWidget *page, AdjustPage &p) {
  p.page = page;
  p.categoryList = Make<QListWidget>(page, QStringLiteral("列表框4"), 8, 32, 224, 183);
  p.adjustForm = MakeBox(page, QStringLiteral("图片框15"), 8, 215, 224, 312);
  p.goodsList = Make<ListView>(page, QStringLiteral("超级列表框2"), 230, 32, 585, 495);
  p.goodsList->SetColumns(StockColumns());

  QWidget *box = p.adjustForm;
  p.barcodeLabel = MakeShownValue(box, QStringLiteral("标签1"), QStringLiteral("条  码："), 8);
  p.goodsNameLabel = MakeShownValue(box, QStringLiteral("标签24"), QStringLiteral("名  称："), 34);
  p.purchasePriceLabel =
      MakeShownValue(box, QStringLiteral("标签25"), QStringLiteral("进  价："), 60);
  p.currentSellingPriceLabel =
      MakeShownValue(box, QStringLiteral("标签39"), QStringLiteral("售  价："), 86);
  p.currentWholesalePriceLabel =
      MakeShownValue(box, QStringLiteral("标签47"), QStringLiteral("批发价："), 112);
  // The new prices stand wholesale first, the reverse of the present prices above. Captions sit 2
  // pixels lower than their boxes because they are 4 pixels less high, which puts both on one
  // centre line.
  MakeLabel(box, QString(), QStringLiteral("新发价："), 8, 146, CaptionWidth, 22);
  p.newWholesalePriceBox =
      Make<QLineEdit>(box, QStringLiteral("编辑框44"), ValueLeft, 144, ValueWidth, 26);
  MakeLabel(box, QString(), QStringLiteral("新售价："), 8, 178, CaptionWidth, 22);
  p.newSellingPriceBox =
      Make<QLineEdit>(box, QStringLiteral("编辑框45"), ValueLeft, 176, ValueWidth, 26);
  MakeLabel(box, QString(), QStringLiteral("原  因："), 8, 210, CaptionWidth, 22);
  p.reasonBox = Make<QComboBox>(box, QStringLiteral("组合框9"), ValueLeft, 208, ValueWidth, 26);
  p.reasonBox->addItems({QStringLiteral("修正录入时的错误"), QStringLiteral("程序问题"),
                         QStringLiteral("根据市场调整价格")});
  // A combo box selects its first item when items are added to an empty one. Clearing this after
  // addItems leaves no reason chosen until the user picks one.
  p.reasonBox->setCurrentIndex(-1);
  p.confirmButton = MakeButton<QPushButton>(box, QStringLiteral("进货确定按钮3"),
                                            QStringLiteral("确  定"), 8, 248, 100, 30);
  p.cancelButton = MakeButton<QPushButton>(box, QStringLiteral("进货取消按钮1"),
                                           QStringLiteral("取  消"), 116, 248, 100, 30);
}

}  // namespace ui
