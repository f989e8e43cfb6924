/*
 * Emits AboutToDropDown before the base class opens the list, so a directly connected slot can
 * still change the items shown.
 */
#include "ui/drop_down_combo_box.h"

namespace ui {

void DropDownComboBox::showPopup() {
  emit AboutToDropDown();
  QComboBox::showPopup();
}

}  // namespace ui
