#pragma once

#include <QComboBox>

namespace ui {

// A combo box that says when its list is about to drop down, so its items can be read
// fresh from the database at that moment (suppliers added elsewhere show at once).
class DropDownComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void AboutToDropDown();
};

}  // namespace ui
