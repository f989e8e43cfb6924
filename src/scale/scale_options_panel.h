#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace scale {

// The options page's "条码秤与计重秤设置…": opens the window of the shop's scale labels and
// this till's counter scale (ScaleSettingsDialog).
class ScaleOptionsPanel : public QObject {
  Q_OBJECT
 public:
  ScaleOptionsPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                    QObject *parent = nullptr);
  // The window, until it is closed.
  void OpenScaleSettings();

 signals:
  // This till's scale settings were saved: a scale open at the counter opens again with them.
  void CounterScaleSettingsSaved();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace scale
