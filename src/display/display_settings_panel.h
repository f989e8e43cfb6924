#pragma once

#include <QObject>

#include "display/customer_display_panel.h"
#include "display/display_settings.h"
#include "operators/session.h"
#include "store/shop.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace display {

// The settings group "顾客显示" (`顾客显示设置框`, this till's, config.ini): which screen the
// customer window opens on, and the pole display's port and speed, with the pole's test.
// 保存 goes through the till settings right, and opens the display again as saved. Built on
// the options page; the page puts it in its section (设备).
class DisplaySettingsPanel : public QObject {
  Q_OBJECT
 public:
  DisplaySettingsPanel(QWidget *page, store::Shop &shop, const operators::Session &session,
                       QLabel *statusBar, CustomerDisplayPanel &display,
                       QObject *parent = nullptr);

  QGroupBox *Group() const { return m_group; }
  // Shows the stored settings and lists this machine's screens and serial ports again.
  void ShowStored();
  // "保存": a pole display switched on must be on a port that is there; else nothing is stored.
  void Save();
  // "测试客显": shows 总计 8888.88 on the pole as set in the group (saved or not), on the
  // counter's own port when it is already open there.
  void TestPole();

 private:
  DisplaySettings Shown() const;
  void Say(const QString &text);

  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;
  CustomerDisplayPanel &m_display;
  QGroupBox *m_group;
  QComboBox *m_screenBox;
  QCheckBox *m_poleOnBox;
  QComboBox *m_portBox;  // editable: a port not listed may be typed
  QComboBox *m_speedBox;
  QPushButton *m_testButton;
  QPushButton *m_saveButton;
};

}  // namespace display
