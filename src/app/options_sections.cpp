#include "app/options_sections.h"

namespace app {

namespace {

struct GroupPlace {
  const char *objectName;
  ui::OptionsSection section;
  ui::SettingScope scope;
};

// Groups built by the panels, in the order they stand in their sections.
const GroupPlace Places[] = {
    {"折扣抹零设置框", ui::OptionsSection::Counter, ui::SettingScope::Shop},
    {"顾客显示设置框", ui::OptionsSection::Devices, ui::SettingScope::Till},
    {"离线销售设置框", ui::OptionsSection::Database, ui::SettingScope::Till},
};

}  // namespace

void PlaceSettingsGroups(ui::MainForm &form) {
  for (const GroupPlace &place : Places) {
    auto *group = form.options.page->findChild<QWidget *>(QString::fromUtf8(place.objectName));
    if (group == nullptr) continue;
    ui::PlaceInSection(form.options, place.section, group, place.scope);
  }
}

}  // namespace app
