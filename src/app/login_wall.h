#pragma once

#include "ui/main_form.h"

namespace app {

// While nobody may work at this till, every page but the login page is shut: its tab is
// disabled, so Ctrl+Tab, Ctrl+PgDown and the other tab keys pass over it, and its controls go
// with it. The ribbon that chooses pages is hidden by the login page itself.
void ShutPagesBehindLogin(ui::MainForm &form, bool shut);

}  // namespace app
