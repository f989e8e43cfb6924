#pragma once

#include <QObject>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace members {

// The member part of the options page: the price rate of each class and the points per
// whole yuan, shop settings shown as stored in the database and saved by "保存会员设置"
// (the owner's right).
class MemberOptionsPanel : public QObject {
  Q_OBJECT
 public:
  MemberOptionsPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              QObject *parent = nullptr);
  // The stored values into the boxes (on entering the options page).
  void ShowMemberOptions();
  void SaveMemberOptions();

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
};

}  // namespace members
