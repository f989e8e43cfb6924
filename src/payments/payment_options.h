#pragma once

#include "store/shop.h"

// Whether "结  算" opens the payment window (config.ini section "选项"): off by default, so
// the one-click checkout stays what a shop knows until the owner turns it on.
namespace payments {

inline const QString PaymentWindowKey = QStringLiteral("结算时收款找零");

bool PaymentWindowOn(const store::Shop &shop);
bool WritePaymentWindowOn(const store::Shop &shop, bool on);

}  // namespace payments
