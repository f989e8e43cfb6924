#include "members/member_options.h"

#include <QRegularExpression>

#include "store/value_text.h"

namespace members {

namespace {

QString RateKey(const QString &memberClass) { return memberClass + QStringLiteral("折扣"); }

int WholeNumberIn(const QString &text, int lowest, int highest) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
  const QString plain = store::HalfWidth(text).trimmed();
  if (!digits.match(plain).hasMatch()) return -1;
  const int value = plain.toInt();
  return value >= lowest && value <= highest ? value : -1;
}

}  // namespace

int ReadRatePercent(const QString &text) { return WholeNumberIn(text, 1, 100); }
int ReadPointsPerYuan(const QString &text) { return WholeNumberIn(text, 0, 100); }

int ClassRatePercent(const store::Shop &shop, const QString &memberClass) {
  const int rate = ReadRatePercent(shop.ReadConfig(MemberSection, RateKey(memberClass)));
  return rate < 0 ? 100 : rate;
}

bool WriteClassRatePercent(const store::Shop &shop, const QString &memberClass, int percent) {
  return shop.WriteConfig(MemberSection, RateKey(memberClass), store::IntegerText(percent));
}

int PointsPerYuan(const store::Shop &shop) {
  const int points = ReadPointsPerYuan(shop.ReadConfig(MemberSection, PointsPerYuanKey));
  return points < 0 ? 1 : points;
}

bool WritePointsPerYuan(const store::Shop &shop, int points) {
  return shop.WriteConfig(MemberSection, PointsPerYuanKey, store::IntegerText(points));
}

}  // namespace members
