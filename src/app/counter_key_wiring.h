#pragma once

#include "app/panels.h"
#include "sales/counter_key_panel.h"
#include "ui/main_form.h"

namespace app {

// The counter's keys bound to the actions of the panels, and the sale page's buttons
// captioned with their keys. A panel's own counter action is bound here, in one line, or
// wherever the panel is made, through Panels::counterKeys->On(...).
void BindCounterKeys(sales::CounterKeyPanel &keys, ui::MainForm &form, Panels &panels);

}  // namespace app
