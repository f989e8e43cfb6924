/*
 * Lays out the goods page at fixed pixel positions: the input form at the left, the catalogue list
 * at the right and a row of buttons above the list. The inputs, buttons and list are handed back
 * through the page struct, for the code that fills, reads and wires them; no signal is connected
 * here. The form's rows share one step height, and what stands below them is placed from the last
 * row, so a changed step moves it along.
 */
#include "ui/goods_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

namespace {

// Gives the form's editable lists one height and one input policy. The box starts without items,
// and being editable it also takes a typed text that no item offers.
QComboBox *MakeCombo(QWidget *parent, const QString &name, int left, int top, int width) {
  auto *combo = Make<QComboBox>(parent, name, left, top, width, 24);
  combo->setEditable(true);
  // The lists hold only what the parameter table offers; Enter adds nothing to them.
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

}  // namespace

// By default Qt moves the Tab key through controls in the order they were created, so moving a
// block here also moves its place in the tab order.
void BuildGoodsPage(QWidget *page, GoodsPage &p) {
  p.page = page;
  p.goodsForm = MakeBox(page, QStringLiteral("图片框19"), 8, 32, 277, 516);
  QWidget *box = p.goodsForm;
  p.formTitleLabel =
      MakeLabel(box, QStringLiteral("标签27"), QStringLiteral("新增商品信息"), 8, 4, 260, 24);
  // One row per input (the main parameter and its value share a row), in column order, and
  // the weighing row last; rows close enough that the buttons stay inside a window of the
  // smallest height.
  constexpr int RowStep = 29;
  // Inputs span 88 to 268 inside the box; rows that hold two inputs split this same span, so the
  // right edges stay in line.
  const int left = 88;
  const int width = 180;
  // Makes a row's caption and returns the row's top, so caption and input share one position. Row
  // 0 stands at 34 and row 12 at 34 + 12 * 29 = 382; the label names count from 1.
  auto row = [&](int index, const QString &caption) {
    const int top = 34 + index * RowStep;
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
  // The top is kept because two inputs need it: calling row twice would make a second caption. The
  // combo box takes 88 to 176, the value box 180 to 268.
  const int parameterTop = row(10, QStringLiteral("主要参数"));
  p.keyIndicatorBox = MakeCombo(box, QStringLiteral("组合框4"), left, parameterTop, 88);
  p.indicatorBox =
      Make<QLineEdit>(box, QStringLiteral("a编辑框8"), left + 92, parameterTop, width - 92, 24);
  p.ingredientsBox = Make<QLineEdit>(box, QStringLiteral("a编辑框9"), left,
                                     row(11, QStringLiteral("成分")), width, 24);
  p.makerTelephoneBox = Make<QLineEdit>(box, QStringLiteral("a编辑框10"), left,
                                        row(12, QStringLiteral("厂家电话")), width, 24);
  // Row 13 has a check box in place of a caption, so row is not called. Its top is 34 + 377 = 411;
  // the buttons follow at 447 and 485 and end at 513, just inside the box's 516, which leaves no
  // room for another row.
  const int weighingTop = 34 + 13 * RowStep;
  p.weighedBox = MakeButton<QCheckBox>(box, QStringLiteral("计重选择框"), QStringLiteral("计重"), 8,
                                       weighingTop, 78, 24);
  p.weightUnitBox =
      Make<QComboBox>(box, QStringLiteral("计重单位组合框"), left, weighingTop, 60, 24);
  p.weightUnitBox->addItems({QStringLiteral("kg"), QStringLiteral("斤"), QStringLiteral("g")});
  MakeLabel(box, QStringLiteral("PLU标签"), QStringLiteral("PLU"), left + 66, weighingTop, 30, 24);
  p.pluBox =
      Make<QLineEdit>(box, QStringLiteral("PLU编辑框"), left + 98, weighingTop, width - 98, 24);
  p.pluBox->setPlaceholderText(QStringLiteral("1～99999"));
  // Unit and PLU start disabled to match the unticked check box; ticking it changes nothing until
  // a handler is connected.
  p.weightUnitBox->setEnabled(false);
  p.pluBox->setEnabled(false);
  const int buttonsTop = weighingTop + 36;
  p.confirmButton = MakeButton<QPushButton>(box, QStringLiteral("添加商品确定"),
                                            QStringLiteral("确  定"), 48, buttonsTop, 94, 30);
  p.cancelButton = MakeButton<QPushButton>(box, QStringLiteral("添加商品取消"),
                                           QStringLiteral("取  消"), 152, buttonsTop, 94, 30);
  const int exportTop = buttonsTop + 38;
  p.pluCsvButton = MakeButton<QPushButton>(box, QStringLiteral("导出PLU表格按钮"),
                                           QStringLiteral("导出PLU(CSV)"), 8, exportTop, 126, 28);
  p.pluTextButton =
      MakeButton<QPushButton>(box, QStringLiteral("导出PLU文本按钮"),
                              QStringLiteral("导出PLU(文本)"), 142, exportTop, 126, 28);
  p.goodsList = Make<ListView>(page, QStringLiteral("超级列表框7"), 283, 32, 524, 496);
  p.goodsList->SetColumns(CatalogueColumns());
  p.importGoodsButton = MakeButton<QPushButton>(page, QStringLiteral("导入商品按钮"),
                                                QStringLiteral("导入商品"), 283, 3, 96, 26);
  p.printLabelsButton = MakeButton<QPushButton>(page, QStringLiteral("商品打印价签按钮"),
                                                QStringLiteral("打印价签"), 385, 3, 96, 26);
  p.exportGoodsButton = MakeButton<QPushButton>(page, QStringLiteral("商品导出按钮"),
                                                QStringLiteral("导出商品…"), 711, 3, 96, 26);
}

}  // namespace ui
