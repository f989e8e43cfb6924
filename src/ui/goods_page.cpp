/*
 * Builds the goods form and the catalogue list beside it, and stores their pointers in GoodsPage.
 * The form is a run of captioned rows: the row lambda creates the caption and returns the row's
 * top, which then places the input. Inputs are created in catalogue column order, which matters
 * because Qt's default tab order follows creation. The combo boxes are left empty for the caller
 * to fill.
 */
#include "ui/goods_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

namespace {

// Height is fixed at 24 to match the line edits. The box is editable, so a value outside the list
// can be typed; read the current text, as the index may not belong to it.
QComboBox *MakeCombo(QWidget *parent, const QString &name, int left, int top, int width) {
  auto *combo = Make<QComboBox>(parent, name, left, top, width, 24);
  combo->setEditable(true);
  // The lists hold only what the parameter table offers; Enter adds nothing to them.
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

}  // namespace

void BuildGoodsPage(QWidget *page, GoodsPage &p) {
  p.page = page;
  p.goodsForm = MakeBox(page, QStringLiteral("图片框19"), 8, 32, 277, 496);
  QWidget *box = p.goodsForm;
  p.formTitleLabel =
      MakeLabel(box, QStringLiteral("标签27"), QStringLiteral("新增商品信息"), 8, 4, 260, 24);
  // One row per input (the main parameter and its value share a row), in column order.
  const int left = 88;
  const int width = 180;
  // Called inside the argument lists below, so the caption exists before its input is made.
  auto row = [&](int index, const QString &caption) {
    // Rows are 31 pixels apart: index 2 gives 34 + 62 = 96. The last, index 12, starts at 406 and
    // ends at 430, clear of the buttons at 448.
    const int top = 34 + index * 31;
    MakeLabel(box, QStringLiteral("商品信息标签%1").arg(index + 1), caption, 8, top, 78, 24);
    return top;
  };
  p.categoryBox =
      MakeCombo(box, QStringLiteral("组合框1"), left, row(0, QStringLiteral("商品类别")), width);
  p.brandBox = Make<QLineEdit>(box, QStringLiteral("a编辑框1"), left,
                               row(1, QStringLiteral("品牌商标")), width, 24);
  p.barcodeBox = Make<QLineEdit>(box, QStringLiteral("a编辑框2"), left,
                                 row(2, QStringLiteral("*商品条码")), width, 24);
  p.goodsNameBox = Make<QLineEdit>(box, QStringLiteral("a编辑框3"), left,
                                   row(3, QStringLiteral("*商品名称")), width, 24);
  p.unitBox =
      MakeCombo(box, QStringLiteral("组合框2"), left, row(4, QStringLiteral("单位")), width);
  p.specificationBox =
      MakeCombo(box, QStringLiteral("组合框3"), left, row(5, QStringLiteral("规格型号")), width);
  p.makerBox = Make<QLineEdit>(box, QStringLiteral("a编辑框4"), left,
                               row(6, QStringLiteral("生产厂家")), width, 24);
  p.originBox = Make<QLineEdit>(box, QStringLiteral("a编辑框5"), left,
                                row(7, QStringLiteral("产地")), width, 24);
  p.shelfLifeBox = Make<QLineEdit>(box, QStringLiteral("a编辑框6"), left,
                                   row(8, QStringLiteral("保质期")), width, 24);
  p.cautionsBox = Make<QLineEdit>(box, QStringLiteral("a编辑框7"), left,
                                  row(9, QStringLiteral("注意事项")), width, 24);
  // Calls row once and keeps the top, since two inputs share this row; a second call would create
  // a second caption. The widths add up to a normal input: 88 + a gap of 4 + 88 = 180.
  const int parameterTop = row(10, QStringLiteral("主要参数"));
  p.keyIndicatorBox = MakeCombo(box, QStringLiteral("组合框4"), left, parameterTop, 88);
  p.indicatorBox =
      Make<QLineEdit>(box, QStringLiteral("a编辑框8"), left + 92, parameterTop, width - 92, 24);
  p.ingredientsBox = Make<QLineEdit>(box, QStringLiteral("a编辑框9"), left,
                                     row(11, QStringLiteral("成分")), width, 24);
  p.makerTelephoneBox = Make<QLineEdit>(box, QStringLiteral("a编辑框10"), left,
                                        row(12, QStringLiteral("厂家电话")), width, 24);
  p.confirmButton = MakeButton<QPushButton>(box, QStringLiteral("添加商品确定"),
                                            QStringLiteral("确  定"), 48, 448, 94, 30);
  p.cancelButton = MakeButton<QPushButton>(box, QStringLiteral("添加商品取消"),
                                           QStringLiteral("取  消"), 152, 448, 94, 30);
  p.goodsList = Make<ListView>(page, QStringLiteral("超级列表框7"), 283, 32, 524, 496);
  // Columns come from the shared catalogue definition. Form input k stands for column k, so a
  // change of order there needs the same change here.
  p.goodsList->SetColumns(CatalogueColumns());
}

}  // namespace ui
