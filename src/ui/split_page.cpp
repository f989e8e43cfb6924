#include "ui/split_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

void BuildSplitPage(QWidget *page, SplitPage &p) {
  p.page = page;
  p.图片框16 = MakeBox(page, QStringLiteral("图片框16"), 8, 32, 257, 488);
  QWidget *box = p.图片框16;

  MakeLabel(box, QStringLiteral("拆分规则标签"), QStringLiteral("拆分规则："), 8, 12, 72, 20);
  p.组合框11 = Make<QComboBox>(box, QStringLiteral("组合框11"), 82, 9, 165, 26);
  p.组合框11->addItems({QStringLiteral("新条码拆分"), QStringLiteral("自条码拆分")});
  p.组合框11->setCurrentIndex(0);

  // The goods texts are six lines each.
  MakeLabel(box, QStringLiteral("父项标签"), QStringLiteral("父    项："), 8, 46, 72, 20);
  p.标签7 = MakeLabel(box, QStringLiteral("标签7"), QString(), 82, 46, 165, 116);
  p.标签7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeLabel(box, QStringLiteral("子项标签"), QStringLiteral("子    项："), 8, 170, 72, 20);
  p.标签9 = MakeLabel(box, QStringLiteral("标签9"), QString(), 82, 170, 165, 116);
  p.标签9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p.标签9->hide();

  MakeLabel(box, QStringLiteral("拆出数量标签"), QStringLiteral("拆出数量："), 8, 297, 72, 20);
  p.编辑框14 = Make<QLineEdit>(box, QStringLiteral("编辑框14"), 82, 294, 165, 26);

  p.进货确定按钮1 = MakeButton<QPushButton>(box, QStringLiteral("进货确定按钮1"),
                                            QStringLiteral("确  定"), 20, 334, 100, 30);
  p.取消按钮12 = MakeButton<QPushButton>(box, QStringLiteral("取消按钮12"),
                                         QStringLiteral("取  消"), 136, 334, 100, 30);

  p.选择框7 = MakeButton<QCheckBox>(box, QStringLiteral("选择框7"),
                                    QStringLiteral("不显示已经配对的项目"), 8, 384, 240, 24);
  p.选择框8 = MakeButton<QCheckBox>(box, QStringLiteral("选择框8"), QStringLiteral("只保留父项"),
                                    8, 412, 240, 24);
  p.选择框9 = MakeButton<QCheckBox>(box, QStringLiteral("选择框9"), QStringLiteral("只保留："),
                                    8, 440, 80, 24);
  p.编辑框3 = Make<QLineEdit>(box, QStringLiteral("编辑框3"), 90, 439, 157, 26);

  p.超级列表框11 = Make<ListView>(page, QStringLiteral("超级列表框11"), 263, 32, 553, 488);
  p.超级列表框11->SetColumns(CatalogueColumns());

  p.商品拆分 = new QMenu(p.超级列表框11);
  p.商品拆分->setObjectName(QStringLiteral("商品拆分"));
  p.设为父项 = p.商品拆分->addAction(QStringLiteral("设为父项"));
  p.设为子项 = p.商品拆分->addAction(QStringLiteral("设为子项"));
  p.取消子项 = p.商品拆分->addAction(QStringLiteral("取消子项"));
}

}  // namespace ui
