#pragma once

#include <QObject>
#include <optional>

#include "members/member.h"
#include "members/member_sale.h"
#include "members/pin_prompt_dialog.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace members {

// The member at the counter (sale page): "会员客户" asks for the card, the member's name,
// class, points and balance show until the sale is checked out or cancelled, and at checkout
// the cashier may take the sale from the stored value: with the member's PIN, or for a card
// without one after ticking that the card itself was shown.
class CounterPanel : public QObject {
  Q_OBJECT
 public:
  CounterPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
               QObject *parent = nullptr);

  const std::optional<Member> &CurrentMember() const { return m_member; }
  // The price rate of the member's class in percent; 100 without a member.
  int PriceRatePercent() const { return m_ratePercent; }

  // At checkout, for a sale of totalAmount: *charge receives the member part of the sale
  // (nothing for a normal sale). False when the checkout must not go on: the cashier
  // cancelled, the PIN was wrong, or the member can no longer be served (status bar says why).
  bool AskCharge(const QString &totalAmount, std::optional<MemberCharge> *charge);
  // The same check of the member as stored now, without the stored-value question (the
  // payment window asks it): *charge gets the card and points, *member the member as
  // stored. False, with the reason on the status bar, when the checkout must not go on.
  bool CheckMemberForCheckout(const QString &totalAmount, std::optional<MemberCharge> *charge,
                              std::optional<Member> *member);
  // Whether the stored value of member may pay now: a card with a PIN asks it (and counts a
  // wrong one), a card without one needs cardShown, the cashier's tick. *problem gets the
  // reason of a refusal, without "错误：".
  PinAnswer AllowStoredValue(QWidget *parent, const Member &member, bool cardShown,
                             QString *problem);
  // After a checkout or "取  消": back to "普通客户".
  void EndMemberSale();
  // The member of a sale brought back to the counter (a held sale), read again by card: the
  // member strip shows and the class's rate prices the lines. Empty, or why the sale goes on
  // as a normal one (card gone or switched off), without "错误：". Throws store::DbError.
  QString ServeMember(const QString &card);
  // After a checkout that failed: a member switched off or removed meanwhile leaves the
  // counter, so the sale can go on as a normal one.
  void DropMemberIfGone();
  // Places the member strip and moves the name search below it while it shows.
  void ArrangeCounter();

 signals:
  void PriceRateChanged(int percent);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void BeginMemberSale();
  void ReadCard();
  void ShowMember();
  void SetMember(std::optional<Member> member);
  void SetStatus(const QString &text);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  std::optional<Member> m_member;
  int m_ratePercent = 100;
};

}  // namespace members
