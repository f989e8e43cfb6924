#pragma once

#include <QString>
#include <QStringList>

#include "store/database.h"

// 抹零: the small change of a sale's amount left off, by the shop's setting (the same at every
// till, in 店铺设置): none, down to the 角, or down to the 元; at checkout by itself or on the
// counter key. Up to the maximum the cashier rounds off alone; beyond it the owner approves.
namespace discounts {

enum class RoundOffMode { None, ToJiao, ToYuan };

struct RoundOffSettings {
  RoundOffMode mode = RoundOffMode::None;
  bool atCheckout = true;  // applied by itself at checkout (else only on the key)
  qint64 maximum = 990;    // thousandths; under 1 元
};

// The part of amount (thousandths, to the cent) the mode leaves off: 12.38 → 0.08 to the 角,
// 0.38 to the 元; 0 for none and for an amount of 0 or below.
qint64 RoundOffPart(qint64 amount, RoundOffMode mode);

// The names of the modes as the settings list them: 不抹零, 抹到角, 抹到元.
const QStringList &RoundOffModeTexts();
QString ModeText(RoundOffMode mode);
RoundOffMode ReadMode(const QString &text);

// The shop's settings; the defaults where none were written. Throws DbError.
RoundOffSettings ReadRoundOffSettings(store::Database &db);
// In one transaction with the caller's, or its own. Throws DbError.
void WriteRoundOffSettings(store::Database &db, const RoundOffSettings &settings);

}  // namespace discounts
