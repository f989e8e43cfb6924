/*
 * Builds the page for splitting one goods item into another: the form and the list's filters on
 * the left, the goods list on the right. The parent and child are shown in labels, not typed, and
 * the popup menu carries the actions for choosing them from the list. Only widgets and their
 * starting state are set up here; nothing is connected or filled with goods.
 */
#include "ui/split_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

void BuildSplitPage(QWidget *page, SplitPage &p) {
  p.page = page;
  p.splitPanel = MakeBox(page, QStringLiteral("图片框16"), 8, 32, 257, 488);
  QWidget *box = p.splitPanel;

  MakeLabel(box, QStringLiteral("拆分规则标签"), QStringLiteral("拆分规则："), 8, 12, 72, 20);
  p.splitRuleBox = Make<QComboBox>(box, QStringLiteral("组合框11"), 82, 9, 165, 26);
  p.splitRuleBox->addItems({QStringLiteral("新条码拆分"), QStringLiteral("自条码拆分")});
  // Starts on "新条码拆分"; the index follows the order of the items added above.
  p.splitRuleBox->setCurrentIndex(0);

  // The goods texts are six lines each.
  MakeLabel(box, QStringLiteral("父项标签"), QStringLiteral("父    项："), 8, 46, 72, 20);
  p.parentGoodsLabel = MakeLabel(box, QStringLiteral("标签7"), QString(), 82, 46, 165, 116);
  // A QLabel centres its text vertically by default; aligned to the top, a shorter text still
  // starts level with its caption.
  p.parentGoodsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeLabel(box, QStringLiteral("子项标签"), QStringLiteral("子    项："), 8, 170, 72, 20);
  p.childGoodsLabel = MakeLabel(box, QStringLiteral("标签9"), QString(), 82, 170, 165, 116);
  p.childGoodsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Only the text is hidden; the caption "子    项：" beside it stays visible.
  p.childGoodsLabel->hide();

  MakeLabel(box, QStringLiteral("拆出数量标签"), QStringLiteral("拆出数量："), 8, 297, 72, 20);
  p.splitQuantityBox = Make<QLineEdit>(box, QStringLiteral("编辑框14"), 82, 294, 165, 26);

  p.confirmButton = MakeButton<QPushButton>(box, QStringLiteral("进货确定按钮1"),
                                            QStringLiteral("确  定"), 20, 334, 100, 30);
  p.cancelButton = MakeButton<QPushButton>(box, QStringLiteral("取消按钮12"),
                                           QStringLiteral("取  消"), 136, 334, 100, 30);

  p.hidePairedBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框7"),
                                          QStringLiteral("不显示已经配对的项目"), 8, 384, 240, 24);
  p.parentsOnlyBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框8"),
                                           QStringLiteral("只保留父项"), 8, 412, 240, 24);
  // The check box's own caption introduces the text box to its right: it ends at 88 and the text
  // box starts at 90.
  p.keepOnlyBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框9"), QStringLiteral("只保留："),
                                        8, 440, 80, 24);
  p.keepOnlyTextBox = Make<QLineEdit>(box, QStringLiteral("编辑框3"), 90, 439, 157, 26);

  p.goodsList = Make<ListView>(page, QStringLiteral("超级列表框11"), 263, 32, 553, 488);
  p.goodsList->SetColumns(CatalogueColumns());

  // The menu is a child of the list and is deleted with it, and addAction makes the menu own the
  // three actions, so none of these pointers may be used once the list is gone.
  p.splitMenu = new QMenu(p.goodsList);
  p.splitMenu->setObjectName(QStringLiteral("商品拆分"));
  p.setParentAction = p.splitMenu->addAction(QStringLiteral("设为父项"));
  p.setChildAction = p.splitMenu->addAction(QStringLiteral("设为子项"));
  p.removeChildAction = p.splitMenu->addAction(QStringLiteral("取消子项"));
}

}  // namespace ui
