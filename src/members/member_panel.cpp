/*
 * Runs the member page: one form that adds or changes a member, and a searchable list whose
 * context menu acts on the clicked row. The list carries each member's rowid, which the menu hands
 * to the actions; m_editRowid holds the one being changed and decides whether saving adds or
 * updates. An action checks the operator's right first, then calls a store function that returns
 * an empty text on success or the reason for the status bar. After a successful change the list is
 * loaded again, so it shows what the database now holds.
 */
#include "members/member_panel.h"

#include <QInputDialog>
#include <QMenu>

#include "members/member.h"
#include "members/member_lookup.h"
#include "members/stored_value.h"
#include "operators/rights_panel.h"
#include "store/clock.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace members {

MemberPanel::MemberPanel(ui::MainForm &form, store::Shop &shop,
                         const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::MemberPage &p = m_form.member;
  p.memberClassBox->addItems(MemberClasses());
  const int widths[] = {80, 60, 100, 70, 60, 60, 60, 60, 180, 50};
  QList<QPair<QString, int>> columns;
  // The count of columns gathered so far picks the width, so the first title gets 80 and the
  // second 60. There must be a width for every title in MemberListTitles().
  for (const QString &title : MemberListTitles()) columns.append({title, widths[columns.size()]});
  p.memberList->SetColumns(columns);
  connect(p.confirmButton, &QPushButton::clicked, this, &MemberPanel::SaveMemberForm);
  connect(p.cancelButton, &QPushButton::clicked, this, &MemberPanel::CancelEditing);
  // The search runs again on each change of the text; there is no separate search button to wait
  // for.
  connect(p.searchBox, &QLineEdit::textChanged, this, &MemberPanel::LoadMembers);
  connect(p.memberList, &ui::ListView::RowRightClicked, this, &MemberPanel::OnListRightClicked);
  SetEditMode(0);
}

void MemberPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }
bool MemberPanel::Refused(operators::Right right) {
  return operators::RefusedWithout(m_session, right, m_form.statusBar);
}
void MemberPanel::ShowFailure(const QString &reason) {
  SetStatus(QStringLiteral("错误：") + reason);
}

// Any change in progress is dropped on entering. The search text is not part of the form, so
// ClearForm() leaves it and the list comes back filtered as before.
void MemberPanel::EnterMemberPage() {
  ClearForm();
  SetEditMode(0);
  LoadMembers();
  m_form.member.cardNumberBox->setFocus();
}

void MemberPanel::LoadMembers() {
  ui::MemberPage &p = m_form.member;
  // The list shows every member's telephone and balance.
  if (Refused(operators::Right::ServeMembers)) {
    // Emptying the list matters when an earlier operator's result is still on show: refusing only
    // the new search would leave those members readable.
    p.memberList->Clear();
    return;
  }
  QList<QStringList> rows;
  QList<qint64> rowids;
  try {
    for (const Member &member : SearchMembers(m_shop.db, p.searchBox->text().trimmed())) {
      rows.append(MemberListCells(member));
      rowids.append(member.rowid);
    }
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
  }
  // Rows and rowids run in parallel; ItemValue() later gives the rowid behind a clicked row. When
  // the search fails both are empty and are still set, so no outdated members stay under the error
  // message.
  p.memberList->Model()->SetRows(std::move(rows), std::move(rowids));
}

// The values follow the field order of MemberForm, which is filled by position: a field moved
// there must move here too. The PIN is passed exactly as typed, so a blank in it reaches the PIN
// check instead of being dropped silently.
MemberForm MemberPanel::FormTexts() const {
  const ui::MemberPage &p = m_form.member;
  return {p.cardNumberBox->text().trimmed(), p.nameBox->text(),   p.telephoneBox->text().trimmed(),
          p.addressBox->text(),              p.sexBox->currentText(), p.memberClassBox->currentText(),
          p.pinBox->text()};
}

void MemberPanel::ClearForm() {
  ui::MemberPage &p = m_form.member;
  for (QLineEdit *box : {p.cardNumberBox, p.nameBox, p.telephoneBox, p.addressBox, p.pinBox}) {
    box->clear();
  }
  p.sexBox->setCurrentIndex(0);
  p.memberClassBox->setCurrentIndex(0);
}

// Sets the mode that SaveMemberForm() acts on, together with the title, the card number lock and
// the PIN hint, so they cannot disagree. It does not touch the texts; callers clear or fill the
// form themselves.
void MemberPanel::SetEditMode(qint64 rowid) {
  ui::MemberPage &p = m_form.member;
  m_editRowid = rowid;
  const bool editing = rowid != 0;
  p.formTitleLabel->setText(editing ? QStringLiteral("修改会员信息") : QStringLiteral("新增会员"));
  // The card number names the member in its sales and records: it is not changed.
  p.cardNumberBox->setReadOnly(editing);
  p.pinHintLabel->setText(editing ? QStringLiteral("不填则保留原支付密码") : QStringLiteral("可不填"));
}

void MemberPanel::SaveMemberForm() {
  SetStatus(QString());
  const MemberForm form = FormTexts();
  QString failure;
  if (m_editRowid == 0) {
    if (Refused(operators::Right::ServeMembers)) return;
    failure = AddMember(m_shop.db, form, store::Now(), m_session.OperatorName(),
                        operators::RunBesideTheWindow);
  } else {
    std::optional<bool> classOrPin = ChangesClassOrPin(form);
    // No value means the member could not be read and the reason is already on the status bar, so
    // there is nothing to add.
    if (!classOrPin) return;
    // The class sets the member's prices and a new PIN opens the stored value: the owner's.
    if (Refused(*classOrPin ? operators::Right::ManageMembers : operators::Right::ServeMembers)) {
      return;
    }
    // The right is handed on although it was checked above: SaveMember() compares the class again
    // inside its transaction, where another till may have changed it since ChangesClassOrPin()
    // read it.
    failure = SaveMember(m_shop.db, m_editRowid, form,
                         {m_session.OperatorName(),
                          m_session.Allows(operators::Right::ManageMembers), store::Now()},
                         operators::RunBesideTheWindow);
  }
  if (!failure.isEmpty()) {
    // Nothing was stored: the form keeps its texts to be corrected.
    ShowFailure(failure);
    return;
  }
  // The message must be chosen before SetEditMode(0) below, which resets m_editRowid and would
  // make every save look like a registration.
  SetStatus(m_editRowid == 0 ? QStringLiteral("提示：会员%1登记成功！").arg(form.card)
                             : QStringLiteral("提示：会员%1的信息已修改。").arg(form.card));
  ClearForm();
  SetEditMode(0);
  LoadMembers();
}

std::optional<bool> MemberPanel::ChangesClassOrPin(const MemberForm &form) {
  std::optional<Member> stored;
  try {
    stored = MemberByRow(m_shop.db, m_editRowid);
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
    return std::nullopt;
  }
  if (!stored) {
    ShowFailure(MemberGone);
    return std::nullopt;
  }
  // With an empty PIN and the class as stored this is false, and the right to serve members is
  // enough to correct a telephone number. Any typed PIN makes it true, even one equal to the
  // current PIN, since only a hash is stored to compare with.
  return !form.pin.isEmpty() || form.memberClass.trimmed() != stored->memberClass;
}

void MemberPanel::CancelEditing() {
  ClearForm();
  SetEditMode(0);
}

void MemberPanel::OnListRightClicked(int row, const QPoint &globalPos) {
  ui::ListView *list = m_form.member.memberList;
  if (row < 0) return;
  const qint64 rowid = list->Model()->ItemValue(row);
  // Column 9, the last of the ten, holds the validity as listed. The wanted state is passed on
  // rather than a request to flip it, so a card already switched at another till still ends in the
  // state the menu entry named.
  const bool valid = list->Model()->Cell(row, 9) == store::TrueText;
  QMenu menu(list);
  menu.setObjectName(QStringLiteral("会员"));
  QAction *topUp = menu.addAction(QStringLiteral("充值"));
  QAction *redeem = menu.addAction(QStringLiteral("积分兑换"));
  QAction *toggle = menu.addAction(valid ? QStringLiteral("停用") : QStringLiteral("启用"));
  QAction *change = menu.addAction(QStringLiteral("修改"));
  // The call waits for a choice and returns null when the menu is dismissed; then none of the
  // comparisons below holds and nothing happens.
  QAction *chosen = menu.exec(globalPos);
  if (chosen == topUp) TopUpMember(rowid);
  if (chosen == redeem) RedeemMemberPoints(rowid);
  if (chosen == toggle) SwitchMember(rowid, !valid);
  if (chosen == change) TakeIntoForm(rowid);
}

void MemberPanel::TakeIntoForm(qint64 rowid) {
  if (Refused(operators::Right::ServeMembers)) return;
  std::optional<Member> member;
  try {
    member = MemberByRow(m_shop.db, rowid);
  } catch (const store::DbError &e) {
    ShowFailure(e.message());
    return;
  }
  if (!member) {
    ShowFailure(MemberGone);
    return;
  }
  ui::MemberPage &p = m_form.member;
  p.cardNumberBox->setText(member->card);
  p.nameBox->setText(member->name);
  p.telephoneBox->setText(member->telephone);
  p.addressBox->setText(member->address);
  p.sexBox->setCurrentText(member->sex);
  p.memberClassBox->setCurrentText(member->memberClass);
  // The stored PIN is a hash and cannot be shown. An empty box keeps it, so text left from an
  // earlier entry must not remain here, or saving would reset this member's PIN.
  p.pinBox->clear();
  SetEditMode(rowid);
  p.nameBox->setFocus();
}

void MemberPanel::TopUpMember(qint64 rowid) {
  if (Refused(operators::Right::ServeMembers)) return;
  const std::optional<Member> member = MemberByRow(m_shop.db, rowid);
  if (!member) return ShowFailure(MemberGone);
  bool ok = false;
  const QString amount = QInputDialog::getText(
      m_form.window, QStringLiteral("充值"),
      QStringLiteral("会员%1（%2）充值金额（元）：").arg(member->name, member->card),
      QLineEdit::Normal, QString(), &ok);
  // ok is false only when the dialog was cancelled. An empty amount that was confirmed goes on and
  // is left to TopUp() to judge.
  if (!ok) return;
  const QString way = QInputDialog::getItem(m_form.window, QStringLiteral("充值"),
                                            QStringLiteral("支付方式："), TopUpPaymentWays(), 0,
                                            false, &ok);
  if (!ok) return;
  const QString failure =
      TopUp(m_shop.db, {member->card, amount, way, m_session.OperatorName(), store::Now(),
                        store::ReadTillName(m_shop)});
  if (!failure.isEmpty()) return ShowFailure(failure);
  // The member read above still holds the balance from before the top-up, so the row is read again
  // for the message.
  const std::optional<Member> after = MemberByRow(m_shop.db, rowid);
  SetStatus(QStringLiteral("提示：会员%1充值%2元成功，储值余额%3元。")
                .arg(member->card, store::MoneyText(store::ReadDouble(amount)),
                     store::MoneyText(store::ReadDouble(after ? after->balance : QString()))));
  LoadMembers();
}

void MemberPanel::RedeemMemberPoints(qint64 rowid) {
  if (Refused(operators::Right::ManageMembers)) return;
  const std::optional<Member> member = MemberByRow(m_shop.db, rowid);
  if (!member) return ShowFailure(MemberGone);
  bool ok = false;
  const QString points = QInputDialog::getText(
      m_form.window, QStringLiteral("积分兑换"),
      QStringLiteral("会员%1现有%2积分，兑换积分数：")
          .arg(member->name, member->points.isEmpty() ? QStringLiteral("0") : member->points),
      QLineEdit::Normal, QString(), &ok);
  if (!ok) return;
  const QString failure = RedeemPoints(m_shop.db, {member->card, points, m_session.OperatorName(), store::Now()});
  if (!failure.isEmpty()) return ShowFailure(failure);
  SetStatus(QStringLiteral("提示：会员%1已兑换%2积分。").arg(member->card, points.trimmed()));
  LoadMembers();
}

void MemberPanel::SwitchMember(qint64 rowid, bool valid) {
  if (Refused(operators::Right::ManageMembers)) return;
  // The member is not looked up first: an update that changes no row comes back as MemberGone.
  const QString failure = SetMemberValidity(m_shop.db, rowid, valid);
  if (!failure.isEmpty()) return ShowFailure(failure);
  SetStatus(valid ? QStringLiteral("提示：会员卡已启用。") : QStringLiteral("提示：会员卡已停用。"));
  LoadMembers();
}

}  // namespace members
