#include "ui/goods_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

namespace {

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
  p.图片框19 = MakeBox(page, QStringLiteral("图片框19"), 8, 32, 277, 496);
  QWidget *box = p.图片框19;
  p.标签27 = MakeLabel(box, QStringLiteral("标签27"), QStringLiteral("新增商品信息"), 8, 4, 260, 24);
  // One row per input (the main parameter and its value share a row), in column order.
  const int left = 88;
  const int width = 180;
  auto row = [&](int index, const QString &caption) {
    const int top = 34 + index * 31;
    MakeLabel(box, QStringLiteral("商品信息标签%1").arg(index + 1), caption, 8, top, 78, 24);
    return top;
  };
  p.组合框1 = MakeCombo(box, QStringLiteral("组合框1"), left, row(0, QStringLiteral("商品类别")), width);
  p.a编辑框1 = Make<QLineEdit>(box, QStringLiteral("a编辑框1"), left, row(1, QStringLiteral("品牌商标")), width, 24);
  p.a编辑框2 = Make<QLineEdit>(box, QStringLiteral("a编辑框2"), left, row(2, QStringLiteral("*商品条码")), width, 24);
  p.a编辑框3 = Make<QLineEdit>(box, QStringLiteral("a编辑框3"), left, row(3, QStringLiteral("*商品名称")), width, 24);
  p.组合框2 = MakeCombo(box, QStringLiteral("组合框2"), left, row(4, QStringLiteral("单位")), width);
  p.组合框3 = MakeCombo(box, QStringLiteral("组合框3"), left, row(5, QStringLiteral("规格型号")), width);
  p.a编辑框4 = Make<QLineEdit>(box, QStringLiteral("a编辑框4"), left, row(6, QStringLiteral("生产厂家")), width, 24);
  p.a编辑框5 = Make<QLineEdit>(box, QStringLiteral("a编辑框5"), left, row(7, QStringLiteral("产地")), width, 24);
  p.a编辑框6 = Make<QLineEdit>(box, QStringLiteral("a编辑框6"), left, row(8, QStringLiteral("保质期")), width, 24);
  p.a编辑框7 = Make<QLineEdit>(box, QStringLiteral("a编辑框7"), left, row(9, QStringLiteral("注意事项")), width, 24);
  const int parameterTop = row(10, QStringLiteral("主要参数"));
  p.组合框4 = MakeCombo(box, QStringLiteral("组合框4"), left, parameterTop, 88);
  p.a编辑框8 = Make<QLineEdit>(box, QStringLiteral("a编辑框8"), left + 92, parameterTop, width - 92, 24);
  p.a编辑框9 = Make<QLineEdit>(box, QStringLiteral("a编辑框9"), left, row(11, QStringLiteral("成分")), width, 24);
  p.a编辑框10 = Make<QLineEdit>(box, QStringLiteral("a编辑框10"), left, row(12, QStringLiteral("厂家电话")), width, 24);
  p.添加商品确定 = MakeButton<QPushButton>(box, QStringLiteral("添加商品确定"),
                                         QStringLiteral("确  定"), 48, 448, 94, 30);
  p.添加商品取消 = MakeButton<QPushButton>(box, QStringLiteral("添加商品取消"),
                                         QStringLiteral("取  消"), 152, 448, 94, 30);
  p.超级列表框7 = Make<ListView>(page, QStringLiteral("超级列表框7"), 283, 32, 524, 496);
  p.超级列表框7->SetColumns(CatalogueColumns());
}

}  // namespace ui
