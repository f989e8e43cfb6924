#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 11 (promotions): the promotion form left, the list of promotions right.
struct PromotionPage {
  QWidget *page = nullptr;
  QWidget *promotionForm = nullptr;
  QLabel *formTitleLabel = nullptr;  // "新建活动" / "修改活动"
  QLineEdit *nameBox = nullptr;
  QComboBox *kindBox = nullptr;  // 打折, 特价, 满减, 赠送
  // The terms: one number (percent off, special price, threshold or N) and, for 满减, the
  // saving; captions and units follow the kind.
  QLabel *valueCaption = nullptr;
  QLineEdit *valueBox = nullptr;
  QLabel *valueUnit = nullptr;
  QLabel *savingCaption = nullptr;
  QLineEdit *savingBox = nullptr;
  QLabel *savingUnit = nullptr;
  QComboBox *scopeBox = nullptr;     // 指定商品, 商品类别, 全场商品 (满减 only)
  QLabel *goodsCaption = nullptr;
  QLineEdit *goodsBox = nullptr;     // the chosen barcodes, separated by commas
  QComboBox *categoryBox = nullptr;  // editable: the categories of the stock
  QLabel *goodsSearchCaption = nullptr;
  QLineEdit *goodsSearchBox = nullptr;       // part of a goods name
  QListWidget *goodsSearchResults = nullptr;  // a click adds the goods to goodsBox
  QDateEdit *startDateBox = nullptr;
  QDateEdit *endDateBox = nullptr;
  QCheckBox *hoursCheck = nullptr;  // only at some hours of each day
  QTimeEdit *fromTimeBox = nullptr;
  QTimeEdit *toTimeBox = nullptr;
  QCheckBox *withMemberCheck = nullptr;  // on top of a member's price
  QPushButton *confirmButton = nullptr;  // "确  定"
  QPushButton *cancelButton = nullptr;   // "取  消": back to a new, empty form
  QWidget *listPanel = nullptr;
  ListView *promotionList = nullptr;  // name, type, terms, goods, dates, state
};

void BuildPromotionPage(QWidget *page, PromotionPage &p);

}  // namespace ui
