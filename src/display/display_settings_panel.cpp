/*
 * Builds the group of display settings on the options page and carries out its buttons. ShowStored
 * fills the widgets from the config, and Shown gathers them back into a DisplaySettings that Save
 * and TestPole work on. Save goes through the right, the port and the file write in that order,
 * stopping with a message at the first that fails, and then opens the display again. Messages go
 * to the status bar handed in.
 */
#include "display/display_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSerialPortInfo>

#include "operators/rights_panel.h"
#include "ui/controls.h"

namespace display {

// The shop, the session and the display are kept as references and the status bar as a pointer, so
// all four must outlive this object.
DisplaySettingsPanel::DisplaySettingsPanel(QWidget *page, store::Shop &shop,
                                           const operators::Session &session, QLabel *statusBar,
                                           CustomerDisplayPanel &display, QObject *parent)
    : QObject(parent), m_shop(shop), m_session(session), m_statusBar(statusBar), m_display(display) {
  m_group = ui::MakeGroup(page, QStringLiteral("顾客显示设置框"), QStringLiteral("顾客显示"), 8, 8,
                          400, 176);
  ui::MakeLabel(m_group, QStringLiteral("顾客显示屏幕标题"), QStringLiteral("顾客屏幕："), 12, 24,
                88, 26);
  m_screenBox = ui::Make<QComboBox>(m_group, QStringLiteral("顾客显示屏幕"), 100, 24, 288, 26);
  m_poleOnBox = ui::MakeButton<QCheckBox>(m_group, QStringLiteral("客显启用"),
                                          QStringLiteral("使用客显（VFD，串口）"), 12, 58, 376, 24);
  ui::MakeLabel(m_group, QStringLiteral("客显端口标题"), QStringLiteral("串口："), 12, 88, 88, 26);
  m_portBox = ui::Make<QComboBox>(m_group, QStringLiteral("客显端口"), 100, 88, 150, 26);
  m_portBox->setEditable(true);
  ui::MakeLabel(m_group, QStringLiteral("客显波特率标题"), QStringLiteral("波特率："), 258, 88, 60,
                26);
  m_speedBox = ui::Make<QComboBox>(m_group, QStringLiteral("客显波特率"), 318, 88, 70, 26);
  // The number is stored as item data too, so that Shown reads it without parsing and ShowStored
  // can find the item by it.
  for (int speed : PoleBaudRates()) m_speedBox->addItem(QString::number(speed), speed);
  m_testButton = ui::MakeButton<QPushButton>(m_group, QStringLiteral("客显测试"),
                                             QStringLiteral("测试客显"), 100, 130, 120, 30);
  m_saveButton = ui::MakeButton<QPushButton>(m_group, QStringLiteral("顾客显示保存"),
                                             QStringLiteral("保存"), 268, 130, 120, 30);
  connect(m_saveButton, &QPushButton::clicked, this, &DisplaySettingsPanel::Save);
  connect(m_testButton, &QPushButton::clicked, this, &DisplaySettingsPanel::TestPole);
  // Needs all the boxes in place, so it runs at the end.
  ShowStored();
}

void DisplaySettingsPanel::ShowStored() {
  const DisplaySettings stored = ReadDisplaySettings(m_shop);
  m_screenBox->clear();
  // No customer window is stored as an empty screen name, which is this item's data, so findData
  // lands here when nothing is set.
  m_screenBox->addItem(QStringLiteral("不使用顾客显示窗口"), QString());
  for (const QScreen *screen : QGuiApplication::screens()) {
    // The caption is for reading and the key is what gets stored; a changed resolution alters the
    // caption but not the choice.
    m_screenBox->addItem(ScreenCaption(screen), ScreenKey(screen));
  }
  int at = m_screenBox->findData(stored.screen);
  if (at < 0) {
    // Kept as set while the screen is unplugged, so saving other settings does not drop it.
    m_screenBox->addItem(QStringLiteral("%1（未接上）").arg(stored.screen), stored.screen);
    at = m_screenBox->count() - 1;
  }
  m_screenBox->setCurrentIndex(at);
  m_poleOnBox->setChecked(stored.poleOn);
  m_portBox->clear();
  for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
    m_portBox->addItem(port.systemLocation());
  }
  // Adding items to the empty box selects the first port by itself. Setting the text afterwards
  // puts back the stored one, even if it is empty or not in the list, as the box is editable.
  m_portBox->setCurrentText(stored.polePort);
  // Always finds an item, because reading accepts only speeds from the same list and its default,
  // 2400, is one of them.
  m_speedBox->setCurrentIndex(m_speedBox->findData(stored.poleBaudRate));
}

DisplaySettings DisplaySettingsPanel::Shown() const {
  DisplaySettings shown;
  shown.screen = m_screenBox->currentData().toString();
  shown.poleOn = m_poleOnBox->isChecked();
  shown.polePort = m_portBox->currentText().trimmed();
  shown.poleBaudRate = m_speedBox->currentData().toInt();
  return shown;
}

void DisplaySettingsPanel::Say(const QString &text) { m_statusBar->setText(text); }

void DisplaySettingsPanel::Save() {
  if (operators::RefusedWithout(m_session, operators::Right::ChangeTillSettings, m_statusBar)) {
    return;
  }
  // Taken once, so the values checked are the values stored.
  const DisplaySettings shown = Shown();
  // With the pole switched off its port is not checked, so an empty or absent one does not stop
  // the other settings from being saved.
  if (shown.poleOn) {
    QString problem;
    const std::optional<QString> path = scale::SerialPortPath(shown.polePort, &problem, PoleWords);
    if (path) problem = scale::SerialDeviceProblem(*path, PoleWords);
    if (!problem.isEmpty()) {
      Say(problem);
      return;
    }
  }
  if (!WriteDisplaySettings(m_shop, shown)) {
    Say(QStringLiteral("错误：无法写入设置文件config.ini，顾客显示设置没有保存。"));
    return;
  }
  // From here on the settings are stored. A display that does not open is reported with a note
  // that they were saved, so the user does not enter them again.
  const QString problem = m_display.Open();
  Say(problem.isEmpty() ? QStringLiteral("提示：顾客显示设置已保存。")
                        : problem + QStringLiteral("（设置已保存）"));
}

void DisplaySettingsPanel::TestPole() {
  const DisplaySettings shown = Shown();
  const QString problem = m_display.TestPole(shown);
  // The 8888.88 in the message is PoleTestCents, 888888, as PoleDigits writes it; changing that
  // constant means changing this text.
  Say(problem.isEmpty()
          ? QStringLiteral("提示：已向客显（%1）发送测试：应显示 8888.88，“总计”灯亮。").arg(shown.polePort)
          : problem);
}

}  // namespace display
