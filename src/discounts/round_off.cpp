/*
 * Works out the small change to leave off an amount and keeps the shop's round-off settings. The
 * mode is stored as its text, and RoundOffModeTexts serves both directions, so its order must stay
 * that of RoundOffMode.
 */
#include "discounts/round_off.h"

#include "store/exact_money.h"
#include "store/shop_settings.h"

namespace discounts {

namespace {

const QString ModeItem = QStringLiteral("收银/抹零方式");
const QString AtCheckoutItem = QStringLiteral("收银/结账时自动抹零");
const QString MaximumItem = QStringLiteral("收银/抹零上限");

}  // namespace

// Rounding to the cent comes first, so the part is whole cents: 8567 becomes 8570, which leaves 70
// with ToJiao and 570 with ToYuan.
qint64 RoundOffPart(qint64 amount, RoundOffMode mode) {
  if (amount <= 0 || mode == RoundOffMode::None) return 0;
  const qint64 unit = mode == RoundOffMode::ToJiao ? 100 : 1000;
  return store::RoundedToCents(amount) % unit;
}

const QStringList &RoundOffModeTexts() {
  static const QStringList texts{QStringLiteral("不抹零"), QStringLiteral("抹到角"),
                                 QStringLiteral("抹到元")};
  return texts;
}

QString ModeText(RoundOffMode mode) { return RoundOffModeTexts().at(int(mode)); }

// An unknown text gives None, so nothing is rounded off by a mode that cannot be read.
RoundOffMode ReadMode(const QString &text) {
  const int k = int(RoundOffModeTexts().indexOf(text.trimmed()));
  return k < 0 ? RoundOffMode::None : RoundOffMode(k);
}

RoundOffSettings ReadRoundOffSettings(store::Database &db) {
  RoundOffSettings s;
  if (const std::optional<QString> mode = store::ReadShopSetting(db, ModeItem)) s.mode = ReadMode(*mode);
  if (const std::optional<QString> auto_ = store::ReadShopSetting(db, AtCheckoutItem)) {
    // Only "否" switches it off; any other stored text counts as on.
    s.atCheckout = *auto_ != QStringLiteral("否");
  }
  if (const std::optional<QString> maximum = store::ReadShopSetting(db, MaximumItem)) {
    s.maximum = qMax<qint64>(0, store::ReadThousandths(*maximum));
  }
  return s;
}

void WriteRoundOffSettings(store::Database &db, const RoundOffSettings &settings) {
  const auto write = [&] {
    store::WriteShopSetting(db, ModeItem, ModeText(settings.mode));
    store::WriteShopSetting(db, AtCheckoutItem,
                            settings.atCheckout ? QStringLiteral("是") : QStringLiteral("否"));
    store::WriteShopSetting(db, MaximumItem, store::ThousandthsText(settings.maximum));
  };
  // Inside the caller's transaction an exception passes straight to the caller; otherwise the
  // error text of the own transaction is thrown as DbError.
  if (db.InTransaction()) {
    write();
    return;
  }
  const QString error = store::RunInTransaction(db, write);
  if (!error.isEmpty()) throw store::DbError(error);
}

}  // namespace discounts
