#pragma once

#include <QString>
#include <optional>

// A discount as the shop says it, read and written in one place for the counter and the
// promotion page: "9折" / "9.5折" / "95折" (pay 90% / 95% / 95%) and "10%" (10% off). Inside, a
// rate is what the customer pays, in ten-thousandths of the price (9折 = 9000), so two
// decimals of either form stay exact.
namespace discounts {

inline constexpr int FullPrice = 10000;

struct RateReading {
  std::optional<int> pay;  // ten-thousandths of the price the customer pays
  QString error;           // "错误：…" when the text is no discount
};

// Reads "9折", "9.5折", "95折", "10%", "10％" (full-width signs and digits too). A text
// without 折 or % is refused: a bare "9" could mean 9% off or 9折.
RateReading ReadDiscountRate(const QString &typed);

// "9折", "9.5折", "8.75折"; "不打折" for the full price.
QString ZheText(int pay);
// "10%", "12.5%": the part taken off.
QString PercentOffText(int pay);
// Both forms side by side, the way the cashier may read either: "9折 = 优惠10%".
QString BothFormsText(int pay);

// A 打折 promotion's terms as typed on the promotion page, as the percentage off it stores:
// "9折" and "10%" give "10"; a bare number is already that percentage and stays as typed, as
// does a text that is no discount (the promotion's own check then says why).
QString PercentOffOfTyped(const QString &typed);
// The percentage off a 打折 promotion stores ("10", "12.5") in the shop's 折: "9折".
QString ZheOfPercentOff(const QString &percentOff);

// amount × pay, to the cent (half away from zero), in thousandths.
qint64 AmountAtRate(qint64 thousandths, int pay);

// A money amount typed by the cashier (a new price, an amount off): nothing and a reason
// when it is negative, not a number, or has more than two decimals.
std::optional<qint64> ReadTypedMoney(const QString &typed, QString *error);

// The part that saved of base, in hundredths of a percent (500 = 5%), rounded up so a limit
// is never passed by rounding; 0 when base is 0 or below.
int SavedPercentHundredths(qint64 saved, qint64 base);
// "5%", "12.5%" for hundredths of a percent.
QString PercentText(int hundredths);

inline const QString NegativeDiscountMessage = QStringLiteral("错误：折扣不能为负数。");
inline const QString DiscountAboveAllMessage = QStringLiteral("错误：折扣不能超过100%（0折）。");
inline const QString TooManyDecimalsMessage = QStringLiteral("错误：折扣最多两位小数。");
inline const QString NoDiscountFormMessage =
    QStringLiteral("错误：请按“9折”“9.5折”或“10%”的样子输入折扣。");
inline const QString NegativeMoneyMessage = QStringLiteral("错误：金额不能为负数。");
inline const QString MoneyDecimalsMessage = QStringLiteral("错误：金额最多两位小数。");
inline const QString NoMoneyMessage = QStringLiteral("错误：请输入金额，例如 8.50。");

}  // namespace discounts
