/*
 * Runs the counter's discounts from the cashier's request to the checkout. A discount is first put
 * on the grid, because the grid works out the saving; that saving is then held against the
 * cashier's limit, an owner is asked if it is too high, and the earlier discount is put back on
 * refusal. The grid holds the discounts between calls, together with any approval and the saving
 * it was given for. ReadyForCheckout measures them all again, since the sale may have changed, and
 * copies the sale discount and the round-off into the sale.
 */
#include "discounts/discount_panel.h"

#include "discounts/discount_dialog.h"
#include "discounts/discount_limits.h"
#include "discounts/discount_terms.h"
#include "discounts/round_off.h"
#include "operators/owner_approval_dialog.h"
#include "operators/rights_panel.h"
#include "store/clock.h"
#include "store/exact_money.h"

namespace discounts {

DiscountPanel::DiscountPanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, sales::SaleGridView &grid,
                             QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session), m_grid(grid) {}

void DiscountPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

// Takes the discount by value and returns the copy stamped with the signed-in account, so the
// caller's own object changes only if it assigns the result.
CounterDiscount DiscountPanel::Given(CounterDiscount d) const {
  d.givenBy = m_session.OperatorName();
  return d;
}

// Tries the limit without an approval first, so the owner is asked only when it is exceeded. A
// saving of 10000 on a base of 100000 is 1000 hundredths of a percent, which is beyond the default
// limit of 500 and brings up the question.
bool DiscountPanel::Allowed(const CounterDiscount &d, qint64 saved, qint64 base,
                            std::optional<operators::OwnerApproval> *approval) {
  const int percent = SavedPercentHundredths(saved, base);
  if (DiscountGoesOn(m_shop.db, m_session, percent, std::nullopt)) return true;
  const QString asked =
      QStringLiteral("收银员“%1”申请%2，超出其折扣权限（%3）。")
          .arg(m_session.OperatorName(), ApprovalDetails(d, saved, percent),
               PercentText(ReadDiscountLimit(m_shop.db, m_session.OperatorName())));
  *approval = operators::AskOwnerApproval(m_form.window, m_shop.db, asked);
  // The same test runs again with the owner's answer. On refusal *approval is emptied, so callers
  // can take a filled one to mean that an approval was needed and given.
  if (!DiscountGoesOn(m_shop.db, m_session, percent, *approval)) {
    approval->reset();
    SetStatus(BeyondLimitRefusedMessage);
    return false;
  }
  return true;
}

// If an approval for a saving of 20000 stands and a rescan doubles the saving to 40000, the
// approval is dropped and the percentage alone must fit the limit. A saving that has shrunk keeps
// its approval.
bool DiscountPanel::StillAllowed(const CounterDiscount &d, qint64 saved, qint64 base) {
  // An approval covers the saving it was given for, not one a rescan has raised since.
  const std::optional<operators::OwnerApproval> approval =
      saved <= d.approvedSaving ? d.approval : std::nullopt;
  return DiscountGoesOn(m_shop.db, m_session, SavedPercentHundredths(saved, base), approval);
}

void DiscountPanel::GiveLineDiscount() {
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  if (m_grid.LineCount() == 0) {
    SetStatus(NoLinesMessage);
    return;
  }
  const int k = m_grid.CurrentLine() > 0 ? m_grid.CurrentLine() : 1;
  const sales::SoldLine line = m_grid.LineFields(k);
  // Kept so that a refusal or a database error can put the line back as it was, including having
  // no discount at all.
  const std::optional<CounterDiscount> before = m_grid.LineDiscountOf(k);
  const qint64 base = m_grid.LineAmountBeforeDiscount(k);
  DiscountDialog dialog(true,
                        QStringLiteral("“%1” 小计 %2").arg(line.name, store::CentsTextOfThousandths(base)),
                        base, before.has_value(), m_form.window);
  try {
    if (dialog.exec() != QDialog::Accepted) return;
    // Must come before the typed text is read: the box may well be empty when a discount is being
    // removed, and reading it would end in an error.
    if (dialog.RemoveAsked()) {
      m_grid.SetLineDiscount(k, std::nullopt);
      SetStatus(QStringLiteral("提示：已去掉“%1”的折扣。").arg(line.name));
      return;
    }
    QString error;
    std::optional<CounterDiscount> d =
        ReadCounterDiscount(true, dialog.ByRate(), dialog.Typed(), dialog.Reason(), &error);
    if (!d) {
      SetStatus(error);
      return;
    }
    *d = Given(*d);
    // The discount goes on before it is allowed, because LineDiscountSaving below measures what
    // the grid holds. The grid's own refusal comes back as a non-empty text.
    if (const QString refused = m_grid.SetLineDiscount(k, d); !refused.isEmpty()) {
      SetStatus(refused);
      return;
    }
    const qint64 saved = m_grid.LineDiscountSaving(k);
    std::optional<operators::OwnerApproval> approval;
    if (!Allowed(*d, saved, base, &approval)) {
      m_grid.SetLineDiscount(k, before);
      return;
    }
    // The approval is known only after the grid already holds d, so d is set a second time with
    // the approval and the saving it covers; without this, checkout would find no approval.
    if (approval) {
      d->approval = approval;
      d->approvedSaving = saved;
      m_grid.SetLineDiscount(k, d);
    }
    SetStatus(QStringLiteral("提示：“%1”%2，优惠%3元。")
                  .arg(line.name, d->Terms(), store::CentsTextOfThousandths(saved)));
  } catch (const store::DbError &e) {
    // The limit is read after the grid has taken the new discount, so an error there would
    // otherwise leave an unchecked discount on the line.
    m_grid.SetLineDiscount(k, before);
    SetStatus(QStringLiteral("错误：") + e.message());
  }
  m_form.sales.barcodeBox->setFocus();
}

// Follows the same steps as GiveLineDiscount, but on the one discount of the whole sale, with the
// amount left after the line savings as its base.
void DiscountPanel::GiveSaleDiscount() {
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  if (m_grid.LineCount() == 0) {
    SetStatus(NoLinesMessage);
    return;
  }
  const std::optional<CounterDiscount> before = m_grid.SaleDiscount();
  const qint64 base = m_grid.AmountBeforeSaleDiscount();
  DiscountDialog dialog(false,
                        QStringLiteral("本单金额 %1").arg(store::CentsTextOfThousandths(base)),
                        base, before.has_value(), m_form.window);
  try {
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.RemoveAsked()) {
      m_grid.SetSaleDiscount(std::nullopt);
      SetStatus(QStringLiteral("提示：已去掉整单折扣。"));
      return;
    }
    QString error;
    std::optional<CounterDiscount> d =
        ReadCounterDiscount(false, dialog.ByRate(), dialog.Typed(), dialog.Reason(), &error);
    if (!d) {
      SetStatus(error);
      return;
    }
    *d = Given(*d);
    // As with a line, the grid must hold the discount before SaleDiscountAmount can tell its
    // saving.
    if (const QString refused = m_grid.SetSaleDiscount(d); !refused.isEmpty()) {
      SetStatus(refused);
      return;
    }
    const qint64 saved = m_grid.SaleDiscountAmount();
    std::optional<operators::OwnerApproval> approval;
    if (!Allowed(*d, saved, base, &approval)) {
      m_grid.SetSaleDiscount(before);
      return;
    }
    if (approval) {
      d->approval = approval;
      d->approvedSaving = saved;
      m_grid.SetSaleDiscount(d);
    }
    SetStatus(QStringLiteral("提示：整单%1，优惠%2元。")
                  .arg(d->Terms(), store::CentsTextOfThousandths(saved)));
  } catch (const store::DbError &e) {
    // Puts back the sale discount from before the dialog, whichever step failed.
    m_grid.SetSaleDiscount(before);
    SetStatus(QStringLiteral("错误：") + e.message());
  }
  m_form.sales.barcodeBox->setFocus();
}

void DiscountPanel::RoundOff() {
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  if (m_grid.LineCount() == 0) {
    SetStatus(QStringLiteral("错误：本单还没有商品，不能抹零。"));
    return;
  }
  try {
    const RoundOffSettings settings = ReadRoundOffSettings(m_shop.db);
    // A second press takes the round-off off. This comes before the test for mode None, so a
    // round-off already given can still be removed after the shop has switched rounding off.
    if (m_grid.RoundOff()) {
      m_grid.SetRoundOff(std::nullopt, settings.mode);
      SetStatus(QStringLiteral("提示：已取消抹零。"));
      return;
    }
    if (settings.mode == RoundOffMode::None) {
      SetStatus(QStringLiteral("提示：本店设置为不抹零（选项页可改）。"));
      return;
    }
    const qint64 part = m_grid.RoundOffPartNow(settings.mode);
    if (part == 0) {
      SetStatus(QStringLiteral("提示：本单金额没有零头可抹。"));
      return;
    }
    CounterDiscount d;
    d.kind = DiscountKind::RoundOff;
    d.reason = QStringLiteral("抹零");
    d.value = part;
    d = Given(d);
    // A part equal to the maximum needs no approval. Within the maximum, approval stays empty and
    // approvedSaving stays 0, so a part that later grows past the maximum is refused at checkout.
    if (!RoundOffGoesOn(m_session, part, settings.maximum, std::nullopt)) {
      d.approval = operators::AskOwnerApproval(
          m_form.window, m_shop.db,
          QStringLiteral("收银员“%1”申请抹零%2元，超出本店抹零上限%3元。")
              .arg(m_session.OperatorName(), store::CentsTextOfThousandths(part),
                   store::CentsTextOfThousandths(settings.maximum)));
      if (!RoundOffGoesOn(m_session, part, settings.maximum, d.approval)) {
        SetStatus(RoundOffRefusedMessage);
        return;
      }
      d.approvedSaving = part;
    }
    // Unlike the discounts, the round-off reaches the grid only after it has been allowed, so a
    // refusal has nothing to undo.
    m_grid.SetRoundOff(d, settings.mode);
    SetStatus(QStringLiteral("提示：已抹零%1元。").arg(store::CentsTextOfThousandths(part)));
  } catch (const store::DbError &e) {
    SetStatus(QStringLiteral("错误：") + e.message());
  }
  m_form.sales.barcodeBox->setFocus();
}

// Settles the round-off first, then checks lines, sale discount and round-off in that order,
// stopping at the first one not allowed. Records are appended as the checks go, so *approvals may
// already hold some when false is returned. Database errors are not caught here and reach the
// caller.
bool DiscountPanel::ReadyForCheckout(sales::Sale &sale, QList<operators::ActionRecord> *approvals) {
  const RoundOffSettings settings = ReadRoundOffSettings(m_shop.db);
  if (!m_grid.RoundOff() && settings.atCheckout && settings.mode != RoundOffMode::None) {
    const qint64 part = m_grid.RoundOffPartNow(settings.mode);
    // Beyond the maximum nobody is asked in the middle of a checkout: the sale is charged in
    // full, and the cashier may still ask for it with the key.
    if (part > 0 && RoundOffGoesOn(m_session, part, settings.maximum, std::nullopt)) {
      CounterDiscount d;
      d.kind = DiscountKind::RoundOff;
      d.reason = QStringLiteral("抹零");
      d.value = part;
      m_grid.SetRoundOff(Given(d), settings.mode);
    }
  } else if (m_grid.RoundOff()) {
    // The lines may have changed since: the round-off follows the sale as it is now.
    m_grid.SetRoundOff(m_grid.RoundOff(), settings.mode);
  }
  // Lists a discount for the records only if it carries an approval and the operator now signed in
  // is bound by limits. The time and the owner come from the approval, while the saving is the one
  // measured now.
  const auto record = [&](const CounterDiscount &d, qint64 saved, int percent) {
    if (d.approval && !HasNoLimit(m_session)) {
      approvals->append({d.approval->time, m_session.OperatorName(), d.approval->owner,
                         QStringLiteral("折扣授权"), QString(), ApprovalDetails(d, saved, percent)});
    }
  };
  for (int k = 1; k <= m_grid.LineCount(); ++k) {
    const std::optional<CounterDiscount> d = m_grid.LineDiscountOf(k);
    if (!d) continue;
    const qint64 saved = m_grid.LineDiscountSaving(k);
    const qint64 base = m_grid.LineAmountBeforeDiscount(k);
    if (!StillAllowed(*d, saved, base)) {
      SetStatus(QStringLiteral("错误：“%1”的折扣超出本收银员的权限，需店主授权后再结账。")
                    .arg(m_grid.LineFields(k).name));
      return false;
    }
    record(*d, saved, SavedPercentHundredths(saved, base));
  }
  if (const std::optional<CounterDiscount> d = m_grid.SaleDiscount()) {
    const qint64 saved = m_grid.SaleDiscountAmount();
    const qint64 base = m_grid.AmountBeforeSaleDiscount();
    if (!StillAllowed(*d, saved, base)) {
      SetStatus(QStringLiteral("错误：整单折扣超出本收银员的权限，需店主授权后再结账。"));
      return false;
    }
    record(*d, saved, SavedPercentHundredths(saved, base));
    sale.saleDiscount = *d;
    // The sale's copy gets the money actually taken off. For a rate, value was unused until here:
    // 9折 on 20000 stores 2000 beside its pay of 9000.
    sale.saleDiscount->value = saved;
  }
  if (const std::optional<CounterDiscount> d = m_grid.RoundOff()) {
    const qint64 part = m_grid.RoundOffAmount();
    // The same rule as in StillAllowed, but measured as an amount against the shop's maximum: an
    // approval for 800 does not cover a part of 900.
    const std::optional<operators::OwnerApproval> approval =
        part <= d->approvedSaving ? d->approval : std::nullopt;
    if (!RoundOffGoesOn(m_session, part, settings.maximum, approval)) {
      SetStatus(QStringLiteral("错误：抹零%1元超出本店上限，需店主授权后再结账。")
                    .arg(store::CentsTextOfThousandths(part)));
      return false;
    }
    // A round-off that has shrunk to 0 is neither recorded nor put on the sale.
    if (part > 0) {
      // The percentage is a filler, as ApprovalDetails words a round-off by its amount alone.
      record(*d, part, 0);
      sale.roundOff = *d;
      sale.roundOff->value = part;
    }
  }
  return true;
}

}  // namespace discounts
