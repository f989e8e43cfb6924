/*
 * Lays out the promotion page: a form for one promotion at the left and the list of promotions at
 * the right. The form runs from name and kind through terms, scope and goods to dates and hours.
 * Its starting texts fit the first kind, 打折, with a percentage as its value. Captions that must
 * change with the kind or scope are kept in PromotionPage; the others are made and left to the
 * form. Switching, searching and saving are not connected here.
 */
#include "ui/promotion_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

// Callers pass the base name of the input in the same row; the suffix keeps the two object names
// apart. The result matters only where the caption is changed later.
QLabel *Caption(QWidget *box, const QString &name, const QString &caption, int top) {
  return MakeLabel(box, name + QStringLiteral("标题"), caption, 16, top, 90, 24);
}

// Shows hours and minutes on a 24-hour clock, without seconds. The width is fixed at 90 so that
// two of these fit in the input column.
QTimeEdit *TimeBox(QWidget *box, const QString &name, int left, int top, const QTime &time) {
  auto *edit = Make<QTimeEdit>(box, name, left, top, 90, 24);
  edit->setDisplayFormat(QStringLiteral("HH:mm"));
  edit->setTime(time);
  return edit;
}

}  // namespace

void BuildPromotionPage(QWidget *page, PromotionPage &p) {
  p.page = page;
  p.promotionForm = MakeBox(page, QStringLiteral("图片框6"), 8, 32, 340, 470);
  QWidget *form = p.promotionForm;
  p.formTitleLabel =
      MakeLabel(form, QStringLiteral("活动表单标题"), QStringLiteral("新建活动"), 16, 4, 300, 26);
  QFont title = p.formTitleLabel->font();
  title.setPixelSize(18);
  title.setBold(true);
  p.formTitleLabel->setFont(title);

  Caption(form, QStringLiteral("活动名称"), QStringLiteral("活动名称："), 36);
  p.nameBox = Make<QLineEdit>(form, QStringLiteral("活动名称"), 110, 36, 210, 24);
  p.nameBox->setPlaceholderText(QStringLiteral("如：周末水果特价"));
  Caption(form, QStringLiteral("活动类型"), QStringLiteral("活动类型："), 66);
  p.kindBox = Make<QComboBox>(form, QStringLiteral("活动类型"), 110, 66, 210, 24);
  p.kindBox->addItems({QStringLiteral("打折"), QStringLiteral("特价"), QStringLiteral("满减"),
                       QStringLiteral("赠送")});

  // This row holds two numbers for 满减, a threshold and a saving, and one for the other kinds. The
  // unit label is 60 wide from 184 and so reaches past savingCaption at 214; while both show, its
  // text has 30 pixels.
  p.valueCaption = Caption(form, QStringLiteral("活动数值"), QStringLiteral("减免比例："), 96);
  p.valueBox = Make<QLineEdit>(form, QStringLiteral("活动数值"), 110, 96, 70, 24);
  p.valueUnit = MakeLabel(form, QStringLiteral("活动数值单位"), QStringLiteral("%"), 184, 96, 60, 24);
  p.savingCaption =
      MakeLabel(form, QStringLiteral("活动优惠值标题"), QStringLiteral("减"), 214, 96, 20, 24);
  p.savingBox = Make<QLineEdit>(form, QStringLiteral("活动优惠值"), 234, 96, 66, 24);
  p.savingUnit =
      MakeLabel(form, QStringLiteral("活动优惠值单位"), QStringLiteral("元"), 304, 96, 20, 24);

  Caption(form, QStringLiteral("活动范围"), QStringLiteral("参与范围："), 126);
  p.scopeBox = Make<QComboBox>(form, QStringLiteral("活动范围"), 110, 126, 210, 24);
  p.scopeBox->addItems({QStringLiteral("指定商品"), QStringLiteral("商品类别"),
                        QStringLiteral("全场商品")});
  p.goodsCaption = Caption(form, QStringLiteral("活动商品"), QStringLiteral("参与商品："), 156);
  p.goodsBox = Make<QLineEdit>(form, QStringLiteral("活动商品"), 110, 156, 210, 24);
  p.goodsBox->setPlaceholderText(QStringLiteral("条码，以逗号分隔"));
  // Occupies the same rectangle as goodsBox, because a scope needs either barcodes or a category.
  // Both are created visible, and this one lies on top as the later sibling, so the code that
  // handles the scope has to show one and hide the other.
  p.categoryBox = Make<QComboBox>(form, QStringLiteral("活动类别"), 110, 156, 210, 24);
  p.categoryBox->setEditable(true);
  p.goodsSearchCaption =
      Caption(form, QStringLiteral("活动商品查找"), QStringLiteral("查找商品："), 186);
  p.goodsSearchBox = Make<QLineEdit>(form, QStringLiteral("活动商品查找"), 110, 186, 210, 24);
  p.goodsSearchBox->setPlaceholderText(QStringLiteral("输入品名的一部分，单击加入"));
  // Ends at 212 + 92 = 304, just above the start date row at 312.
  p.goodsSearchResults =
      Make<QListWidget>(form, QStringLiteral("活动商品列表"), 110, 212, 210, 92);

  Caption(form, QStringLiteral("开始日期"), QStringLiteral("开始日期："), 312);
  p.startDateBox = MakeDateBox(form, QStringLiteral("开始日期"), 110, 312, 210, 24);
  Caption(form, QStringLiteral("结束日期"), QStringLiteral("结束日期："), 342);
  p.endDateBox = MakeDateBox(form, QStringLiteral("结束日期"), 110, 342, 210, 24);
  // The check box stands where the other rows have their caption. The hours beside it start as
  // 08:00 to 22:00, and the box itself starts unchecked.
  p.hoursCheck = MakeButton<QCheckBox>(form, QStringLiteral("活动限时"), QStringLiteral("每天限时："),
                                       16, 372, 92, 24);
  p.fromTimeBox = TimeBox(form, QStringLiteral("活动开始时刻"), 110, 372, QTime(8, 0));
  MakeLabel(form, QStringLiteral("活动时刻至"), QStringLiteral("至"), 206, 372, 20, 24);
  p.toTimeBox = TimeBox(form, QStringLiteral("活动结束时刻"), 230, 372, QTime(22, 0));
  p.withMemberCheck = MakeButton<QCheckBox>(form, QStringLiteral("会员同享"),
                                            QStringLiteral("会员价上再享此活动"), 110, 400, 210, 24);
  p.confirmButton = MakeButton<QPushButton>(form, QStringLiteral("活动确定"),
                                            QStringLiteral("确  定"), 110, 432, 94, 30);
  p.cancelButton = MakeButton<QPushButton>(form, QStringLiteral("活动取消"),
                                           QStringLiteral("取  消"), 226, 432, 94, 30);

  // The same top and height as the form, so both panels end at 502.
  p.listPanel = MakeBox(page, QStringLiteral("活动列表框"), 360, 32, 600, 470);
  p.promotionList = Make<ListView>(p.listPanel, QStringLiteral("活动列表"), 0, 0, 600, 470);
}

}  // namespace ui
