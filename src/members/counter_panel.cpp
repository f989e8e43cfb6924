/*
 * Runs the member side of the sales page: a card read at the counter makes its holder the current
 * member, whose class sets the price rate and whose stored value may pay for the sale. SetMember
 * and EndMemberSale keep m_member, m_ratePercent and the page in step and emit PriceRateChanged
 * for whoever prices the goods. At checkout AskCharge first goes through CheckMemberForCheckout,
 * which reads the member again from the database, and only then offers payment from the balance.
 */
#include "members/counter_panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>

#include "members/member_in_transaction.h"
#include "members/member_lookup.h"
#include "members/member_options.h"
#include "members/stored_value.h"
#include "operators/rights_panel.h"
#include "store/value_text.h"

namespace members {

namespace {
// The space the name search gives up at its top while memberPanel is shown.
constexpr int MemberStripHeight = 62;
constexpr int NameSearchTop = ui::NameSearchTop;
}  // namespace

CounterPanel::CounterPanel(ui::MainForm &form, store::Shop &shop,
                           const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::SalesPage &p = m_form.sales;
  // The clicked signal comes from the user only, not from setChecked, so the methods below can set
  // the radio buttons without starting each other.
  connect(p.memberCustomerRadio, &QRadioButton::clicked, this, &CounterPanel::BeginMemberSale);
  connect(p.regularCustomerRadio, &QRadioButton::clicked, this, &CounterPanel::EndMemberSale);
  p.memberCardBox->installEventFilter(this);
}

void CounterPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

bool CounterPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_form.sales.memberCardBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ReadCard();
      // The key is consumed here, so Enter in the card box triggers nothing else.
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CounterPanel::BeginMemberSale() {
  ui::SalesPage &p = m_form.sales;
  // Clicking the member button again during a member's sale keeps that member and the card shown.
  if (m_member) return;
  // A member's card shows the balance: only for whoever may sell.
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) {
    // The click has already moved the selection to the member button, so it is put back.
    p.regularCustomerRadio->setChecked(true);
    return;
  }
  p.memberCustomerRadio->setChecked(true);
  p.memberCardBox->clear();
  p.memberCardBox->setReadOnly(false);
  p.memberInfoLabel->setText(QStringLiteral("请刷会员卡"));
  p.memberPanel->setVisible(true);
  ArrangeCounter();
  p.memberCardBox->setFocus();
}

void CounterPanel::ReadCard() {
  ui::SalesPage &p = m_form.sales;
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) {
    EndMemberSale();
    return;
  }
  const QString card = p.memberCardBox->text().trimmed();
  QString problem;
  std::optional<Member> member;
  // Each failure below leaves member empty and a text in problem, so a single branch at the end
  // handles them all.
  if (card.isEmpty()) {
    problem = QStringLiteral("错误：请刷会员卡或输入卡号、手机号。");
  } else {
    try {
      member = FindMember(m_shop.db, card);
    } catch (const store::DbError &e) {
      problem = QStringLiteral("错误：") + e.message();
    }
    if (problem.isEmpty() && !member) {
      problem = QStringLiteral("错误：") + MemberUnknown.arg(card);
    } else if (member && !member->Valid()) {
      problem = QStringLiteral("错误：") + MemberSwitchedOff.arg(member->card);
      // Emptied so that a switched-off card takes the same way out as an unknown one.
      member.reset();
    }
  }
  if (!member) {
    // The sale stays a normal one.
    EndMemberSale();
    SetStatus(problem);
    return;
  }
  SetMember(member);
  SetStatus(QStringLiteral("提示：会员%1已刷卡，按会员价销售。").arg(member->name));
  p.barcodeBox->setFocus();
}

// Replaces the current member and announces the rate only when it changes: going from 100 to 95
// emits, while a second member at 95 does not. Member and rate are stored before the signal, so a
// slot that asks back sees the new state.
void CounterPanel::SetMember(std::optional<Member> member) {
  m_member = std::move(member);
  const int rate = m_member ? ClassRatePercent(m_shop, m_member->memberClass) : 100;
  ShowMember();
  if (rate != m_ratePercent || !m_member) {
    m_ratePercent = rate;
    emit PriceRateChanged(rate);
  }
}

void CounterPanel::ShowMember() {
  ui::SalesPage &p = m_form.sales;
  if (!m_member) return;
  const Member &m = *m_member;
  // Shows the stored card number in place of what was typed, which may have been a telephone
  // number. The box stays read-only until the next member sale begins.
  p.memberCardBox->setText(m.card);
  p.memberCardBox->setReadOnly(true);
  const int rate = ClassRatePercent(m_shop, m.memberClass);
  const QString price = rate == 100 ? QString() : QStringLiteral("（%1%）").arg(rate);
  p.memberInfoLabel->setText(QStringLiteral("%1　%2%3　积分 %4　余额 %5元")
                                 .arg(m.name, m.memberClass, price,
                                      PointsHeldText(m.points),
                                      store::MoneyText(store::ReadDouble(m.balance))));
}

void CounterPanel::EndMemberSale() {
  ui::SalesPage &p = m_form.sales;
  p.regularCustomerRadio->setChecked(true);
  p.memberPanel->setVisible(false);
  p.memberCardBox->clear();
  p.memberInfoLabel->clear();
  // Remembered before the reset, because the signal also goes out for a member whose rate was 100.
  // Without a member and at rate 100 nothing is emitted, so repeated calls are quiet.
  const bool hadMember = m_member.has_value();
  m_member.reset();
  ArrangeCounter();
  if (hadMember || m_ratePercent != 100) {
    m_ratePercent = 100;
    emit PriceRateChanged(100);
  }
}

// Makes the holder of a known card number the current member without the card box being used.
// Returns the empty text on success, else the reason without the "错误：" prefix, with the sale
// turned back into a regular one. A store::DbError from the lookup passes on to the caller.
QString CounterPanel::ServeMember(const QString &card) {
  ui::SalesPage &p = m_form.sales;
  const std::optional<Member> member = MemberByCard(m_shop.db, card);
  if (!member || !member->Valid()) {
    EndMemberSale();
    return (member ? MemberSwitchedOff : MemberUnknown).arg(card);
  }
  p.memberCustomerRadio->setChecked(true);
  p.memberPanel->setVisible(true);
  // Must follow setVisible, since ArrangeCounter takes the strip from the panel's visibility.
  ArrangeCounter();
  SetMember(member);
  return {};
}

void CounterPanel::DropMemberIfGone() {
  if (!m_member) return;
  std::optional<Member> now;
  try {
    now = MemberByCard(m_shop.db, m_member->card);
  } catch (const store::DbError &) {
    return;  // the database failed, not the member: keep it for the next try
  }
  if (now && now->Valid()) {
    // A member who is still valid is set again, which brings the shown balance, points and class
    // rate up to date.
    SetMember(now);
    return;
  }
  EndMemberSale();
}

void CounterPanel::ArrangeCounter() {
  ui::SalesPage &p = m_form.sales;
  const int strip = p.memberPanel->isVisible() ? MemberStripHeight : 0;
  // With 300 pixels left below NameSearchTop, the search panel gets 300 without the strip and 238
  // with it, and its results 260 or 198. The minimum of 40 keeps the height of the results from
  // going negative.
  const int height = qMax(40, p.checkoutPanel->height() - NameSearchTop - strip);
  p.nameSearchPanel->setGeometry(p.nameSearchPanel->x(), NameSearchTop + strip,
                                 p.nameSearchPanel->width(), height);
  p.nameSearchResults->resize(p.nameSearchResults->width(), height - 40);
}

// True with both outputs empty means a regular sale, true with both filled a member's sale. False
// means the checkout must stop, and the reason is already on the status bar.
bool CounterPanel::CheckMemberForCheckout(const QString &totalAmount,
                                          std::optional<MemberCharge> *charge,
                                          std::optional<Member> *member) {
  charge->reset();
  member->reset();
  if (!m_member) return true;
  // The member as stored now: another till may have spent the balance or switched the card off.
  std::optional<Member> now;
  try {
    now = MemberByCard(m_shop.db, m_member->card);
  } catch (const store::DbError &e) {
    SetStatus(QStringLiteral("错误：") + e.message());
    return false;
  }
  if (!now || !now->Valid()) {
    // Copied first, because EndMemberSale clears m_member and the message still needs the number.
    const QString card = m_member->card;
    EndMemberSale();
    SetStatus(QStringLiteral("错误：") + (now ? MemberSwitchedOff : MemberUnknown).arg(card) +
              QStringLiteral("本单已改为普通客户，请核对价格后再结算。"));
    return false;
  }
  // The class may have changed since the card was read, so this can emit a new price rate.
  SetMember(now);
  MemberCharge result;
  result.card = now->card;
  result.points = store::IntegerText(PointsEarned(totalAmount, PointsPerYuan(m_shop)));
  *charge = result;
  *member = now;
  return true;
}

// Returns false when the checkout must not go on. The charge may already hold the card and points
// by then, so callers have to go by the return value.
bool CounterPanel::AskCharge(const QString &totalAmount, std::optional<MemberCharge> *charge) {
  std::optional<Member> stored;
  if (!CheckMemberForCheckout(totalAmount, charge, &stored)) return false;
  if (!stored) return true;
  const Member &m = *stored;
  MemberCharge result = **charge;
  const double total = store::ReadDouble(totalAmount);
  // The question comes only when the balance covers the whole sale: a balance of 50.00 pays 50.00
  // but not 50.01. Otherwise, or with a total of zero or less, the member's sale goes on with the
  // charge unchanged.
  if (total > 0 && MoneyAfter(m.balance, -total) >= 0) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("储值支付"),
                    QStringLiteral("会员%1的储值余额为%2元。\n是否用储值余额支付本单%3元？")
                        .arg(m.name, store::MoneyText(store::ReadDouble(m.balance)),
                             store::MoneyText(total)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_form.window);
    box.setObjectName(QStringLiteral("储值支付确认"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("储值支付"));
    box.button(QMessageBox::No)->setText(QStringLiteral("其他方式支付"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("返回"));
    // Stays null for a card with a PIN, where the PIN decides and no tick is offered.
    QCheckBox *cardShownBox = nullptr;
    if (!m.HasPin()) {
      cardShownBox = new QCheckBox(CardShownCaption, &box);
      cardShownBox->setObjectName(CardShownAction);
      box.setCheckBox(cardShownBox);
    }
    const int answer = box.exec();
    // Closing the box with Escape counts as Cancel as well, so it goes back to the sale instead of
    // choosing another way to pay.
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) {
      const bool cardShown = cardShownBox != nullptr && cardShownBox->isChecked();
      QString problem;
      const PinAnswer allowed = AllowStoredValue(m_form.window, m, cardShown, &problem);
      // Giving up the PIN entry is silent, while a refusal puts its reason on the status bar.
      // Either way the sale stays unsettled.
      if (allowed == PinAnswer::Cancelled) return false;
      if (allowed == PinAnswer::Refused) {
        SetStatus(QStringLiteral("错误：") + problem + QStringLiteral("本单未结算。"));
        return false;
      }
      result.payFromBalance = true;
      result.cardShown = cardShown && !m.HasPin();
    }
  }
  *charge = result;
  return true;
}

// Decides whether the stored value may pay. For a card with a PIN only AskMemberPin counts and
// cardShown is ignored; problem is filled for the caller to show when the answer is Refused.
PinAnswer CounterPanel::AllowStoredValue(QWidget *parent, const Member &member, bool cardShown,
                                         QString *problem) {
  problem->clear();
  if (member.HasPin()) return AskMemberPin(parent, m_shop.db, member, problem);
  // A card without a PIN is found by its number or the member's telephone: only the card in
  // the cashier's hand lets its stored value pay.
  if (cardShown) return PinAnswer::Matched;
  *problem = CardNotShown.arg(member.card);
  return PinAnswer::Refused;
}

}  // namespace members
