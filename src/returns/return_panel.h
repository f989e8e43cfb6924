#pragma once

#include <QObject>
#include <QString>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace returns {

// Returns at the till: "退货" on the sale page, and "退货" on a listed sale, open the return
// window for the operator signed in; the outcome goes to the status bar.
class ReturnPanel : public QObject {
  Q_OBJECT
 public:
  ReturnPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              QObject *parent = nullptr);

  // Opens the return window, with saleNumber already found when it is given. Returns need
  // the owner's right: the money goes back out of the drawer.
  void OpenReturnWindow(const QString &saleNumber = QString());

 signals:
  // A return was stored: stock and reports changed.
  void ReturnStored(const QString &returnNumber);

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace returns
