#pragma once

#include <QString>
#include <optional>

#include "operators/owner_approval.h"
#include "operators/session.h"
#include "store/database.h"

// How much a cashier may take off alone: a percentage of the line or of the sale, set by the
// owner for each cashier account (店铺设置, the same at every till). Beyond it, or a round-off
// beyond the shop's maximum, the owner approves at the till. An owner, and anyone in a shop
// without accounts, has no limit.
namespace discounts {

// 5%: the limit of a cashier the owner has set none for.
inline constexpr int DefaultLimitHundredths = 500;

// The cashier's limit in hundredths of a percent. Throws DbError.
int ReadDiscountLimit(store::Database &db, const QString &account);
// Sets it (0 to 10000). Throws DbError.
void WriteDiscountLimit(store::Database &db, const QString &account, int hundredths);

// Whether a discount saving savedPercent (hundredths of a percent) of its base goes on: within
// the signed-in cashier's limit, by the operator's own right, or with the approval. Throws
// DbError.
bool DiscountGoesOn(store::Database &db, const operators::Session &session, int savedPercent,
                    const std::optional<operators::OwnerApproval> &approval);
// The same for a round-off of part against the shop's maximum.
bool RoundOffGoesOn(const operators::Session &session, qint64 part, qint64 maximum,
                    const std::optional<operators::OwnerApproval> &approval);
// Whether the operator may go beyond any limit without anyone's word.
bool HasNoLimit(const operators::Session &session);

inline const QString BeyondLimitRefusedMessage =
    QStringLiteral("错误：折扣超出本收银员的权限，店主未授权，未打折。");
inline const QString RoundOffRefusedMessage =
    QStringLiteral("错误：抹零金额超出上限，店主未授权，未抹零。");

}  // namespace discounts
