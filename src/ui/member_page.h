#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ui/list_view.h"

namespace ui {

// Content page 12: the member form left, the member list with its search box right.
struct MemberPage {
  QWidget *page = nullptr;
  QWidget *memberForm = nullptr;
  QLabel *formTitleLabel = nullptr;  // "新增会员" / "修改会员信息"
  QLineEdit *cardNumberBox = nullptr;
  QLineEdit *nameBox = nullptr;
  QLineEdit *telephoneBox = nullptr;
  QLineEdit *addressBox = nullptr;
  QComboBox *sexBox = nullptr;
  QComboBox *memberClassBox = nullptr;  // editable: the three classes or one typed
  QLineEdit *pinBox = nullptr;          // six digits, shown as dots
  QLabel *pinHintLabel = nullptr;
  QPushButton *confirmButton = nullptr;
  QPushButton *cancelButton = nullptr;
  QWidget *memberListPanel = nullptr;
  QLineEdit *searchBox = nullptr;  // part of a card number, name or telephone
  ListView *memberList = nullptr;
};

void BuildMemberPage(QWidget *page, MemberPage &p);

}  // namespace ui
