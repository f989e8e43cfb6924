#pragma once

#include <QDialog>

#include "operators/session.h"
#include "store/shop.h"

class QLabel;
class QLineEdit;

namespace payments {

// The float asked for when the first operator of the day signs in at a till that has none
// recorded yet (`备用金窗口`). It stays open beside the sales page until the float is
// recorded or the cashier skips it; the cash-up window takes a float later as well.
class OpeningFloatDialog : public QDialog {
  Q_OBJECT
 public:
  OpeningFloatDialog(store::Shop &shop, const operators::Session &session, const QString &till,
                     QWidget *parent = nullptr);

  // Whether to ask at this sign-in: the operator may sell and no float is recorded today at
  // till. A database that cannot be read asks nothing; the sign-in goes on.
  static bool Wanted(store::Shop &shop, const operators::Session &session, const QString &till);

  // "确定": records the typed float; the window closes once it is stored.
  bool Confirm();

 private:
  store::Shop &m_shop;
  const operators::Session &m_session;
  QString m_till;
  QLineEdit *m_amountBox;
  QLabel *m_noteLabel;
};

}  // namespace payments
