/*
 * Connects the options page's scale button to a modal settings window and passes that window's
 * saved signal on as the panel's own.
 */
#include "scale/scale_options_panel.h"

#include "scale/scale_settings_dialog.h"

namespace scale {

ScaleOptionsPanel::ScaleOptionsPanel(ui::MainForm &form, store::Shop &shop,
                                     const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  connect(m_form.options.scaleSettingsButton, &QPushButton::clicked, this,
          &ScaleOptionsPanel::OpenScaleSettings);
}

void ScaleOptionsPanel::OpenScaleSettings() {
  ScaleSettingsDialog settings(m_shop, m_session, m_form.statusBar, m_form.options.page->window());
  // Signal to signal, connected before exec(), which returns only once the window has closed.
  connect(&settings, &ScaleSettingsDialog::CounterScaleSettingsSaved, this,
          &ScaleOptionsPanel::CounterScaleSettingsSaved);
  settings.exec();
}

}  // namespace scale
