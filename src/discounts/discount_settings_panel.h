#pragma once

#include <QHash>
#include <QObject>

#include "operators/session.h"
#include "store/shop.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace discounts {

// The settings group "折扣与抹零" (`折扣抹零设置框`, the shop's, 店铺设置 in the database): how
// the sale is rounded off and up to how much without the owner, and each cashier's discount
// limit. 保存 goes through the shop settings right and stores all of it in one transaction.
class DiscountSettingsPanel : public QObject {
  Q_OBJECT
 public:
  DiscountSettingsPanel(QWidget *page, store::Shop &shop, const operators::Session &session,
                        QLabel *statusBar, QObject *parent = nullptr);

  QGroupBox *Group() const { return m_group; }
  // The stored settings into the boxes, the cashier accounts listed again.
  void ShowStored();
  void Save();

 private:
  void Say(const QString &text);
  void ShowLimitOfCashier();

  store::Shop &m_shop;
  const operators::Session &m_session;
  QLabel *m_statusBar;
  // Each cashier's limit as shown and typed, until saved.
  QHash<QString, QString> m_limits;
  QGroupBox *m_group;
  QComboBox *m_modeBox;
  QCheckBox *m_atCheckoutBox;
  QLineEdit *m_maximumBox;
  QComboBox *m_cashierBox;
  QLineEdit *m_limitBox;
  QPushButton *m_saveButton;
};

inline const QString LimitOutOfRangeMessage = QStringLiteral("错误：折扣上限须在0到100（%）之间，最多两位小数。");

}  // namespace discounts
