/*
 * Decides whether a discount or a round-off may stand, and keeps each account's limit as a shop
 * setting. A saving goes on if it is within the limit, if the operator holds the right to go
 * beyond it, or if an owner's approval is passed in. The setting is stored as a percentage text,
 * while callers work in hundredths of a percent.
 */
#include "discounts/discount_limits.h"

#include "operators/rights.h"
#include "store/shop_settings.h"
#include "store/exact_money.h"

namespace discounts {

namespace {

QString LimitItem(const QString &account) { return QStringLiteral("折扣/收银员上限/") + account; }

// Going past a limit is selling below the price the system gives: the one right for it.
constexpr operators::Right BeyondLimitRight = operators::Right::SellBelowPrice;

}  // namespace

int ReadDiscountLimit(store::Database &db, const QString &account) {
  const std::optional<QString> stored = store::ReadShopSetting(db, LimitItem(account));
  if (!stored) return DefaultLimitHundredths;
  // Kept as a percentage text ("5", "12.5"), read exactly as money texts are.
  return int(qBound(qint64(0), store::ReadThousandths(*stored) / 10, qint64(10000)));
}

void WriteDiscountLimit(store::Database &db, const QString &account, int hundredths) {
  store::WriteShopSetting(db, LimitItem(account),
                          store::ThousandthsText(qint64(qBound(0, hundredths, 10000)) * 10));
}

bool HasNoLimit(const operators::Session &session) {
  return operators::MayGoOn(session, BeyondLimitRight, std::nullopt);
}

bool DiscountGoesOn(store::Database &db, const operators::Session &session, int savedPercent,
                    const std::optional<operators::OwnerApproval> &approval) {
  // The limit is read last, so an operator with the right needs no database read. A saving equal
  // to the limit goes on.
  if (HasNoLimit(session) || operators::MayGoOn(session, BeyondLimitRight, approval)) return true;
  return savedPercent <= ReadDiscountLimit(db, session.OperatorName());
}

bool RoundOffGoesOn(const operators::Session &session, qint64 part, qint64 maximum,
                    const std::optional<operators::OwnerApproval> &approval) {
  return part <= maximum || operators::MayGoOn(session, BeyondLimitRight, approval);
}

}  // namespace discounts
