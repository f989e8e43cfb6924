#pragma once

#include "ui/main_form.h"

namespace app {

// The settings groups the panels put on the options page, each moved into its section of
// the page with whose setting it is (ui::PlaceInSection). A new group takes one line in the
// table of options_sections.cpp, by its objectName; a group not built on this run is skipped.
void PlaceSettingsGroups(ui::MainForm &form);

}  // namespace app
