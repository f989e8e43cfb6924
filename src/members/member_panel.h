#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "members/member_registration.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QMenu;

namespace members {

// The member page (content page 12): the form adds a member or changes the one taken from
// the list; the list's menu tops up, redeems points, switches a card off or on. Registering,
// topping up and correcting a member's details are open to cashiers; the class, a PIN reset,
// redeeming points and switching a card off or on are the owner's.
class MemberPanel : public QObject {
  Q_OBJECT
 public:
  MemberPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
              QObject *parent = nullptr);

  // Entering the page: the form in add mode and the list filled for the search text.
  void EnterMemberPage();
  // Fills the member list with the members the search box finds.
  void LoadMembers();

 private:
  void SaveMemberForm();  // "确  定"
  // Whether the form changes the class or sets a PIN of the member being changed; nothing
  // (the reason on the status bar) when the member cannot be read.
  std::optional<bool> ChangesClassOrPin(const MemberForm &form);
  // The one rights check: true (and the refusal on the status bar) when the right is missing.
  bool Refused(operators::Right right);
  void CancelEditing();   // "取  消"
  void OnListRightClicked(int row, const QPoint &globalPos);
  void TakeIntoForm(qint64 rowid);
  void TopUpMember(qint64 rowid);
  void RedeemMemberPoints(qint64 rowid);
  void SwitchMember(qint64 rowid, bool valid);
  void SetEditMode(qint64 rowid);  // 0: add mode
  MemberForm FormTexts() const;
  void ClearForm();
  void SetStatus(const QString &text);
  void ShowFailure(const QString &reason);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  qint64 m_editRowid = 0;  // the member being changed, 0 while adding
};

}  // namespace members
