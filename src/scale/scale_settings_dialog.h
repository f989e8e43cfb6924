#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "operators/session.h"
#include "scale/counter_scale.h"
#include "store/shop.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace scale {

// "条码秤与计重秤设置" (`条码秤设置窗口`), opened from the options page: the group "条码秤标签"
// (the shop's label layout and flags, kept in the database for every till) and the group
// "计重秤" (this till's counter scale, kept in its config.ini), with the scale's test. What
// each save does is said in the window and on the main window's status bar.
class ScaleSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  ScaleSettingsDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
                      QWidget *parent = nullptr);
  // A test still running ends with the window, and the port is let go.
  ~ScaleSettingsDialog() override;

  // 保存标签设置: the layout and the flags, the shop settings right first; flags that do not
  // read are refused with their message and nothing is stored.
  void SaveLabelSettings();
  // 保存计重秤设置: the till settings right first; a scale switched on must be on a port that
  // is there and not busy, else nothing is stored.
  void SaveCounterScale();
  // 测试: opens the port as the window shows it (saved or not) and shows the live weight;
  // pressed again, or when the window closes, the test ends.
  void TestCounterScale();
  void StopScaleTest();
  bool ScaleTestRunning() const { return m_watched != nullptr; }

 signals:
  // This till's scale settings were saved: a scale open at the counter opens again with them.
  void CounterScaleSettingsSaved();

 protected:
  void done(int result) override;

 private:
  void BuildLabelGroup();
  void BuildCounterScaleGroup();
  void ShowStoredSettings();
  void FillPortList(const QString &current);
  void ShowLabelExample();
  CounterScaleSettings ScaleSettingsShown() const;
  void Watch(CounterScale *counterScale);
  void ShowTestReading(const ScaleReading &reading);
  void TestPortLost(const QString &message);
  // In the window and on the status bar.
  void Say(const QString &text);
  bool Refused(operators::Right right);

  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;

  QGroupBox *m_labelGroup = nullptr;  // 条码秤标签
  QComboBox *m_labelFormatBox = nullptr;
  QLineEdit *m_labelFlagsBox = nullptr;
  QLabel *m_labelExample = nullptr;
  QPushButton *m_saveLabelsButton = nullptr;
  QGroupBox *m_scaleGroup = nullptr;  // 计重秤
  QCheckBox *m_scaleOnBox = nullptr;
  QComboBox *m_portBox = nullptr;  // editable: a port not listed may be typed
  QComboBox *m_speedBox = nullptr;
  QComboBox *m_frameFormatBox = nullptr;
  QPushButton *m_saveScaleButton = nullptr;
  QPushButton *m_testButton = nullptr;
  QLabel *m_readingLabel = nullptr;
  QLabel *m_noteLabel = nullptr;

  std::unique_ptr<CounterScale> m_testScale;
  // The scale whose readings the test shows: the test's own, or the counter's when this
  // program already reads the port.
  QPointer<CounterScale> m_watched;
};

}  // namespace scale
