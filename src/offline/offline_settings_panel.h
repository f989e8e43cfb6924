#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace offline {

// The settings group "离线销售" (`离线销售设置框`, this till's, config.ini [离线销售]): whether
// the till sells on from its copy while its server is away. Shown only on a till on a server:
// a shop file has nothing to be away.
class OfflineSettingsPanel : public QObject {
  Q_OBJECT
 public:
  OfflineSettingsPanel(QWidget *page, store::Shop &shop, const operators::Session &session,
                       QLabel *statusBar, QObject *parent = nullptr);

  QGroupBox *Group() const { return m_group; }
  void ShowStored();
  void Save();

 private:
  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;
  QGroupBox *m_group;
  QCheckBox *m_onBox;
  QLabel *m_copyLabel;
  QPushButton *m_saveButton;
};

}  // namespace offline
