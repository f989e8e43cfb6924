/*
 * Reads and writes the configuration switch for the payment window; only the exact TrueText counts
 * as on, and other text reads as off.
 */
#include "payments/payment_options.h"

#include "store/separators.h"

namespace payments {

bool PaymentWindowOn(const store::Shop &shop) {
  return shop.ReadConfig(store::OptionSection, PaymentWindowKey) == store::TrueText;
}

bool WritePaymentWindowOn(const store::Shop &shop, bool on) {
  return shop.WriteConfig(store::OptionSection, PaymentWindowKey,
                          on ? store::TrueText : store::FalseText);
}

}  // namespace payments
