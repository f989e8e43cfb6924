/*
 * Builds the settings group that turns offline selling on or off for this till and shows how old
 * its local copy is. ShowStored fills the controls from the config and the copy's file; Save
 * writes the tick back to the same config. OfflinePanel asks for that setting each time it is
 * about to go offline, so the two share no state but the config.
 */
#include "offline/offline_settings_panel.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "offline/counter_copy.h"
#include "offline/offline_start.h"
#include "operators/rights_panel.h"
#include "store/value_text.h"
#include "ui/controls.h"

namespace offline {

OfflineSettingsPanel::OfflineSettingsPanel(QWidget *page, store::Shop &shop,
                                           const operators::Session &session, QLabel *statusBar,
                                           QObject *parent)
    : QObject(parent), m_shop(shop), m_session(session), m_statusBar(statusBar) {
  m_group = ui::MakeGroup(page, QStringLiteral("离线销售设置框"), QStringLiteral("离线销售"), 16,
                          300, 400, 150);
  ui::MakeLabel(m_group, QStringLiteral("离线销售说明"),
                QStringLiteral("服务器连不上时，用本机副本继续收银；\n销售存在本机，服务器恢复后自动上传。"),
                12, 22, 376, 40);
  m_onBox = ui::MakeButton<QCheckBox>(m_group, QStringLiteral("离线销售启用"),
                                      QStringLiteral("服务器连不上时继续离线收银"), 12, 66, 376, 26);
  m_copyLabel = ui::MakeLabel(m_group, QStringLiteral("离线副本时间"), QString(), 12, 94, 376, 22);
  m_saveButton = ui::MakeButton<QPushButton>(m_group, QStringLiteral("离线销售保存"),
                                             QStringLiteral("保存"), 268, 116, 120, 28);
  // Only the button stores anything: ticking the box, or ShowStored setting it, writes nothing.
  connect(m_saveButton, &QPushButton::clicked, this, &OfflineSettingsPanel::Save);
  // Comes last because it fills m_onBox and m_copyLabel, which must exist by then.
  ShowStored();
}

void OfflineSettingsPanel::ShowStored() {
  m_onBox->setChecked(OfflineSellingOn(m_shop));
  // A refresh replaces the file only once its copy is whole, so after a failed one the label still
  // shows the older time.
  const QFileInfo copy(m_shop.FilePath(CopyFileName));
  m_copyLabel->setText(copy.exists() ? QStringLiteral("本机副本更新于 %1")
                                           .arg(store::DateTimeText(copy.lastModified()))
                                     : QStringLiteral("本机副本尚未建立（连上服务器后自动建立）"));
}

void OfflineSettingsPanel::Save() {
  // Checked before the write, so a refused operator leaves the config as it was.
  if (operators::RefusedWithout(m_session, operators::Right::ChangeTillSettings, m_statusBar)) {
    return;
  }
  if (!m_shop.WriteConfig(OfflineSection, OfflineOnKey,
                          m_onBox->isChecked() ? QStringLiteral("是") : QStringLiteral("否"))) {
    m_statusBar->setText(QStringLiteral("错误：config.ini 写不进去，离线销售设置没有保存。"));
    return;
  }
  m_statusBar->setText(m_onBox->isChecked()
                           ? QStringLiteral("提示：离线销售已启用：服务器连不上时本机继续收银。")
                           : QStringLiteral("提示：离线销售已关闭：服务器连不上时本机不能收银。"));
}

}  // namespace offline
