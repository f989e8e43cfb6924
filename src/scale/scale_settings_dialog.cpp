/*
 * Edits two separate sets of settings in one window: the shop's label layout and flags, and this
 * till's counter scale. The constructor builds both groups and then fills them from what is
 * stored. Each save checks the operator's right, then the input, then writes, and reports through
 * Say(). A scale test runs through m_watched, which points either to the scale owned by
 * m_testScale or to one that this program already has open on the same port; StopScaleTest() ends
 * either kind and can be called with no test running.
 */
#include "scale/scale_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>

#include "operators/rights_panel.h"
#include "scale/label_example.h"
#include "scale/label_flags.h"
#include "scale/label_format.h"
#include "scale/scale_label.h"
#include "scale/scale_status_text.h"
#include "scale/serial_port_name.h"
#include "ui/controls.h"

namespace scale {

namespace {
// The two captions of the one test button: Watch() puts up the second, StopScaleTest() the first.
const QString TestCaption = QStringLiteral("测试");
const QString StopTestCaption = QStringLiteral("停止测试");
}  // namespace

ScaleSettingsDialog::ScaleSettingsDialog(store::Shop &shop, const operators::Session &session,
                                         QLabel *statusBar, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_statusBar(statusBar) {
  setObjectName(QStringLiteral("条码秤设置窗口"));
  setWindowTitle(QStringLiteral("条码秤与计重秤设置"));
  setFixedSize(408, 446);
  BuildLabelGroup();
  BuildCounterScaleGroup();
  m_noteLabel = ui::MakeLabel(this, QStringLiteral("条码秤设置提示"), QString(), 16, 356, 376, 44);
  m_noteLabel->setWordWrap(true);
  m_noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto *close = ui::MakeButton<QPushButton>(this, QStringLiteral("条码秤设置关闭"),
                                            QStringLiteral("关闭"), 292, 406, 100, 30);
  // In a dialog, Enter presses an auto-default button, while Enter in the flags box is meant to
  // save the labels. The search goes through the groups too, so it must come after the last button
  // is made.
  for (QPushButton *button : findChildren<QPushButton *>()) button->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because it writes to the boxes of both groups and to the example label.
  ShowStoredSettings();
}

// Ends a test even when the window is destroyed without done(). The child widgets still exist
// here, which StopScaleTest() needs for the button and the reading label.
ScaleSettingsDialog::~ScaleSettingsDialog() { StopScaleTest(); }

// Accepting, rejecting and closing the window all come through here, so a test has ended before
// exec() returns.
void ScaleSettingsDialog::done(int result) {
  StopScaleTest();
  QDialog::done(result);
}

void ScaleSettingsDialog::BuildLabelGroup() {
  m_labelGroup = ui::MakeGroup(this, QStringLiteral("条码秤标签分组框"), QStringLiteral("条码秤标签"),
                               16, 12, 376, 164);
  QGroupBox *g = m_labelGroup;
  g->setToolTip(QStringLiteral(
      "条码秤标签是店铺设置：保存在数据库中，各收银台相同，只有店主可以修改。扫描的条码位数与格式相同、"
      "以标志位开头时，按条码秤标签读取PLU、金额或重量。"));
  ui::MakeLabel(g, QStringLiteral("条码秤标签说明"), QStringLiteral("店铺设置，各收银台通用。"), 12, 20,
                352, 22);
  ui::MakeLabel(g, QStringLiteral("条码秤标签格式标题"), QStringLiteral("标签格式："), 12, 46, 72, 26);
  m_labelFormatBox = ui::Make<QComboBox>(g, QStringLiteral("条码秤标签格式组合框"), 84, 46, 280, 26);
  // "No labels" is an entry of the same box with a key of its own. A key that gives no LabelFormat
  // is what ShowLabelExample() and SaveLabelSettings() take as labels switched off.
  m_labelFormatBox->addItem(NoLabelsCaption, NoLabelsKey);
  for (const LabelFormat format : LabelFormats()) {
    m_labelFormatBox->addItem(LabelFormatCaption(format), LabelFormatKey(format));
  }
  ui::MakeLabel(g, QStringLiteral("条码秤标志位标题"), QStringLiteral("标 志 位："), 12, 78, 72, 26);
  m_labelFlagsBox = ui::Make<QLineEdit>(g, QStringLiteral("条码秤标志位编辑框"), 84, 78, 124, 26);
  m_labelFlagsBox->setPlaceholderText(QStringLiteral("如 20-29"));
  m_saveLabelsButton = ui::MakeButton<QPushButton>(g, QStringLiteral("条码秤标签保存"),
                                                   QStringLiteral("保存标签设置"), 220, 76, 144, 30);
  m_labelExample = ui::MakeLabel(g, QStringLiteral("条码秤标签示例"), QString(), 12, 110, 352, 46);
  m_labelExample->setWordWrap(true);
  m_labelExample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  connect(m_labelFormatBox, &QComboBox::currentIndexChanged, this,
          &ScaleSettingsDialog::ShowLabelExample);
  connect(m_labelFlagsBox, &QLineEdit::textChanged, this, &ScaleSettingsDialog::ShowLabelExample);
  connect(m_saveLabelsButton, &QPushButton::clicked, this, &ScaleSettingsDialog::SaveLabelSettings);
  connect(m_labelFlagsBox, &QLineEdit::returnPressed, this, &ScaleSettingsDialog::SaveLabelSettings);
}

void ScaleSettingsDialog::BuildCounterScaleGroup() {
  m_scaleGroup =
      ui::MakeGroup(this, QStringLiteral("计重秤分组框"), QStringLiteral("计重秤"), 16, 184, 376, 164);
  QGroupBox *g = m_scaleGroup;
  g->setToolTip(QStringLiteral(
      "计重秤是本机设置，保存在本机的 config.ini 中。串口固定为8位数据、无校验、1位停止位。"));
  m_scaleOnBox = ui::MakeButton<QCheckBox>(
      g, QStringLiteral("计重秤选择框"), QStringLiteral("本机接有计重秤（本机设置，只对这台电脑有效）"),
      12, 20, 352, 22);
  ui::MakeLabel(g, QStringLiteral("计重秤端口标题"), QStringLiteral("端口："), 12, 46, 48, 26);
  m_portBox = ui::Make<QComboBox>(g, QStringLiteral("计重秤端口组合框"), 60, 46, 160, 26);
  m_portBox->setEditable(true);
  ui::MakeLabel(g, QStringLiteral("计重秤波特率标题"), QStringLiteral("波特率："), 228, 46, 60, 26);
  m_speedBox = ui::Make<QComboBox>(g, QStringLiteral("计重秤波特率组合框"), 288, 46, 76, 26);
  // The number is also stored as the item's data, by which ShowStoredSettings() finds the saved
  // speed and ScaleSettingsShown() reads the chosen one.
  for (const int speed : ScaleBaudRates()) m_speedBox->addItem(QString::number(speed), speed);
  ui::MakeLabel(g, QStringLiteral("计重秤格式标题"), QStringLiteral("格式："), 12, 78, 48, 26);
  m_frameFormatBox = ui::Make<QComboBox>(g, QStringLiteral("计重秤格式组合框"), 60, 78, 304, 26);
  for (const FrameFormat format : FrameFormats()) {
    m_frameFormatBox->addItem(FrameFormatCaption(format), FrameFormatKey(format));
  }
  m_saveScaleButton = ui::MakeButton<QPushButton>(g, QStringLiteral("计重秤保存"),
                                                  QStringLiteral("保存计重秤设置"), 12, 112, 136, 30);
  m_testButton =
      ui::MakeButton<QPushButton>(g, QStringLiteral("计重秤测试"), TestCaption, 156, 112, 72, 30);
  m_readingLabel = ui::MakeLabel(g, QStringLiteral("计重秤读数"), QString(), 236, 108, 128, 46);
  m_readingLabel->setWordWrap(true);
  m_readingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(m_saveScaleButton, &QPushButton::clicked, this, &ScaleSettingsDialog::SaveCounterScale);
  connect(m_testButton, &QPushButton::clicked, this, &ScaleSettingsDialog::TestCounterScale);
}

void ScaleSettingsDialog::ShowStoredSettings() {
  LabelSettings labels;
  // After a failed read labels.enabled is still false, so the box shows "no labels" next to the
  // default flags.
  try {
    labels = ReadLabelSettings(m_shop.db);
  } catch (const store::DbError &) {
    // Shown as never set; a save says whether the database takes it.
    labels.flags = DefaultLabelFlags();
  }
  m_labelFormatBox->setCurrentIndex(
      m_labelFormatBox->findData(labels.enabled ? LabelFormatKey(labels.format) : NoLabelsKey));
  m_labelFlagsBox->setText(LabelFlagsText(labels.flags));
  // Called outright because the boxes signal only a change: setting the index or text a box
  // already has would leave the example unwritten.
  ShowLabelExample();

  const CounterScaleSettings scale = ReadCounterScaleSettings(m_shop);
  m_scaleOnBox->setChecked(scale.enabled);
  FillPortList(scale.port);
  m_speedBox->setCurrentIndex(m_speedBox->findData(scale.baudRate));
  m_frameFormatBox->setCurrentIndex(m_frameFormatBox->findData(FrameFormatKey(scale.format)));
}

void ScaleSettingsDialog::FillPortList(const QString &current) {
  m_portBox->clear();
  for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts()) {
    m_portBox->addItem(port.systemLocation());
    // Either part may be empty; trimming removes the space the join then leaves at one end.
    const QString about =
        QStringList({port.description(), port.manufacturer()}).join(QLatin1Char(' ')).trimmed();
    m_portBox->setItemData(m_portBox->count() - 1, about, Qt::ToolTipRole);
  }
  // Set after the list is filled, since clear() and the first addItem() change the edit text. A
  // saved port thus shows even when its device is not plugged in and not in the list.
  m_portBox->setEditText(current);
}

void ScaleSettingsDialog::ShowLabelExample() {
  const std::optional<LabelFormat> format = LabelFormatOfKey(m_labelFormatBox->currentData().toString());
  if (!format) {
    m_labelExample->setText(NoLabelsExample);
    return;
  }
  // The message opens with the three characters "错误：", which are cut off below because here it is
  // a hint during typing and not a failed action.
  QString problem;
  // The example is made with the first flag only, and constFirst() needs a list that is not empty,
  // so ParseLabelFlags() must refuse a text without flags.
  const std::optional<QStringList> flags = ParseLabelFlags(m_labelFlagsBox->text(), &problem);
  // While the flags are being typed the example's place says what is still wrong with them.
  m_labelExample->setText(flags ? LabelExampleText(*format, flags->constFirst())
                                : problem.mid(QStringLiteral("错误：").size()));
}

// The window's note is set in any case; the status bar is optional and may be null.
void ScaleSettingsDialog::Say(const QString &text) {
  m_noteLabel->setText(text);
  if (m_statusBar) m_statusBar->setText(text);
}

// RefusedWithout() puts its message into the note label only, so Say() repeats that text to bring
// it to the status bar too. True means the caller must stop.
bool ScaleSettingsDialog::Refused(operators::Right right) {
  if (!operators::RefusedWithout(m_session, right, m_noteLabel)) return false;
  Say(m_noteLabel->text());
  return true;
}

void ScaleSettingsDialog::SaveLabelSettings() {
  if (Refused(operators::Right::ChangeShopSettings)) return;
  QString problem;
  // Parsed even when labels are being switched off: the flags are stored with that setting as
  // well, so they must read in either case.
  const std::optional<QStringList> flags = ParseLabelFlags(m_labelFlagsBox->text(), &problem);
  if (!flags) {
    Say(problem);
    m_labelFlagsBox->setFocus();
    return;
  }
  const std::optional<LabelFormat> format = LabelFormatOfKey(m_labelFormatBox->currentData().toString());
  LabelSettings settings;
  settings.enabled = format.has_value();
  // With labels off there is no layout to store; Amount13 only fills the field, and enabled says
  // that labels are not read.
  settings.format = format.value_or(LabelFormat::Amount13);
  settings.flags = *flags;
  try {
    WriteLabelSettings(m_shop.db, settings);
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：条码秤标签设置未能保存（%1），设置未改动。").arg(e.message()));
    return;
  }
  // Shows the flags as LabelFlagsText() writes them, which may differ from what was typed. After a
  // failed write this is not reached and the typed text stays.
  m_labelFlagsBox->setText(LabelFlagsText(settings.flags));
  Say(settings.enabled
          ? QStringLiteral("提示：条码秤标签设置已保存，各收银台通用：以%1开头的%2位条码按条码秤标签读取。")
                .arg(LabelFlagsText(settings.flags))
                .arg(LabelLength(settings.format))
          : QStringLiteral("提示：条码秤标签设置已保存，各收银台通用：不读条码秤标签。"));
}

// Collects what the boxes show, saved or not, for both the save and the test. The port is only
// trimmed here; turning it into a device path is left to the callers.
CounterScaleSettings ScaleSettingsDialog::ScaleSettingsShown() const {
  CounterScaleSettings settings;
  settings.enabled = m_scaleOnBox->isChecked();
  settings.port = m_portBox->currentText().trimmed();
  settings.baudRate = m_speedBox->currentData().toInt();
  // A key that gives no frame format falls back to StatusAndWeight.
  settings.format = FrameFormatOfKey(m_frameFormatBox->currentData().toString())
                        .value_or(FrameFormat::StatusAndWeight);
  return settings;
}

void ScaleSettingsDialog::SaveCounterScale() {
  if (Refused(operators::Right::ChangeTillSettings)) return;
  CounterScaleSettings settings = ScaleSettingsShown();
  // A scale switched off may be saved with an empty port, but a port that is filled in must still
  // be a valid name. With the scale on, an empty port goes to SerialPortPath() and is refused
  // there.
  if (settings.enabled || !settings.port.isEmpty()) {
    QString problem;
    const std::optional<QString> path = SerialPortPath(settings.port, &problem);
    if (!path) {
      Say(problem);
      return;
    }
    // Stored as the full path: "ttyUSB0" is saved as "/dev/ttyUSB0", and the box shows that form
    // after the save.
    settings.port = *path;
  }
  // A scale switched on must open at the counter: its port is there and free now.
  if (settings.enabled) {
    if (const QString problem = CheckCounterScalePort(settings); !problem.isEmpty()) {
      Say(problem + QStringLiteral("计重秤设置未保存。"));
      return;
    }
  }
  // Up to here nothing has been changed, so each earlier return leaves the stored settings and a
  // running test as they were.
  if (!WriteCounterScaleSettings(m_shop, settings)) {
    Say(QStringLiteral("错误：config.ini无法写入，计重秤设置未保存。"));
    return;
  }
  m_portBox->setEditText(settings.port);
  // The counter opens the port with the new settings: a test of this window lets it go first.
  if (m_testScale) StopScaleTest();
  Say(settings.enabled
          ? QStringLiteral("提示：计重秤设置已保存（本机设置）：%1，%2波特。")
                .arg(settings.port)
                .arg(settings.baudRate)
          : QStringLiteral("提示：计重秤设置已保存（本机设置）：本机不用计重秤。"));
  // Emitted last, once the settings are written and this window's own test has let go of the port,
  // so a slot that reopens the counter's scale finds both ready. A test that only watches the
  // counter's scale is not stopped above; it ends when that scale is destroyed.
  emit CounterScaleSettingsSaved();
}

// One button starts and ends the test: a second press finds m_watched set and only stops. No right
// is asked for, since nothing is stored.
void ScaleSettingsDialog::TestCounterScale() {
  if (ScaleTestRunning()) {
    StopScaleTest();
    Say(QStringLiteral("提示：计重秤测试已结束。"));
    return;
  }
  const CounterScaleSettings settings = ScaleSettingsShown();
  QString problem;
  // A name that gives no path is not reported here; it goes on to Open(), whose failure text is
  // the one shown.
  if (const std::optional<QString> path = SerialPortPath(settings.port, &problem)) {
    if (CounterScale *counter = CounterScale::HolderOf(*path)) {
      // This program reads the port already (at the counter): the test shows its readings.
      Watch(counter);
      Say(QStringLiteral("提示：计重秤端口%1正由收银台读取，显示的是它的读数；再点“停止测试”结束。")
              .arg(*path));
      return;
    }
  }
  // Held locally until the port has opened. On failure it is destroyed on return, and m_testScale
  // and m_watched stay empty, so the next press starts a new test.
  auto testScale = std::make_unique<CounterScale>();
  if (const QString failure = testScale->Open(settings); !failure.isEmpty()) {
    Say(failure);
    m_readingLabel->setText(QStringLiteral("秤：端口打不开"));
    return;
  }
  // Ownership moves to the member first; Watch() keeps only a pointer that does not own the scale.
  m_testScale = std::move(testScale);
  Watch(m_testScale.get());
  Say(QStringLiteral("提示：正在测试计重秤（%1，%2波特）：把商品放上秤，看读数；再点“停止测试”结束。")
          .arg(m_testScale->PortPath())
          .arg(settings.baudRate));
}

// Takes either the test's own scale or the counter's, without owning it. Each connection has this
// window as its receiver, the lambda included, so StopScaleTest() can cut them all with one
// disconnect().
void ScaleSettingsDialog::Watch(CounterScale *counterScale) {
  m_watched = counterScale;
  connect(counterScale, &CounterScale::NewReading, this, &ScaleSettingsDialog::ShowTestReading);
  connect(counterScale, &CounterScale::ReadingsStopped, this, [this] {
    m_readingLabel->setText(QStringLiteral("秤：没有收到读数，请检查波特率和格式"));
  });
  connect(counterScale, &CounterScale::PortLost, this, &ScaleSettingsDialog::TestPortLost);
  // The counter's scale may go while the test shows it.
  connect(counterScale, &QObject::destroyed, this, &ScaleSettingsDialog::StopScaleTest);
  m_testButton->setText(StopTestCaption);
  // A counter's scale may already have a reading, which is shown at once; a scale just opened may
  // have none yet.
  m_readingLabel->setText(counterScale->Latest() ? counterScale->StatusText()
                                                 : QStringLiteral("秤：等待读数…"));
}

void ScaleSettingsDialog::ShowTestReading(const ScaleReading &reading) {
  m_readingLabel->setText(ScaleStatusText(reading));
}

void ScaleSettingsDialog::TestPortLost(const QString &message) {
  StopScaleTest();
  Say(message);
  // Must follow StopScaleTest(), which clears this label.
  m_readingLabel->setText(QStringLiteral("秤：连接断开"));
}

void ScaleSettingsDialog::StopScaleTest() {
  // Cut before the reset below, or destroying the test's own scale would call this method again
  // through destroyed(). When the counter's scale is the one being destroyed, the QPointer is
  // already null and Qt drops the connections itself.
  if (m_watched) disconnect(m_watched, nullptr, this, nullptr);
  m_watched = nullptr;
  // Destroys only a scale the test opened itself. The counter's scale is just no longer watched
  // and goes on reading.
  m_testScale.reset();
  m_testButton->setText(TestCaption);
  m_readingLabel->clear();
}

}  // namespace scale
