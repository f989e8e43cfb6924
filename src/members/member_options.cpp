#include "members/member_options.h"

#include <algorithm>
#include <functional>

#include "members/member.h"
#include "store/clock.h"
#include "store/shop_settings.h"
#include "store/value_text.h"

namespace members {

namespace {

// The config.ini key of a class rate, and the shop setting it became.
QString RateKey(const QString &memberClass) { return memberClass + QStringLiteral("折扣"); }
QString SettingItem(const QString &key) { return MemberSection + QLatin1Char('/') + key; }
const QString TakenOverItem = SettingItem(QStringLiteral("已接管config.ini"));

int WholeNumberIn(const QString &text, int lowest, int highest) {
  // One to three digits, checked by hand: a regular expression here, read at every start,
  // would load the expression engine before anyone needs it.
  const QString plain = store::HalfWidth(text).trimmed();
  const bool digits = !plain.isEmpty() && plain.size() <= 3 &&
                      std::all_of(plain.cbegin(), plain.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits) return -1;
  const int value = plain.toInt();
  return value >= lowest && value <= highest ? value : -1;
}

QString StoredSetting(const store::Shop &shop, const QString &key) {
  return store::ReadShopSetting(shop.db, SettingItem(key)).value_or(QString());
}

// RunInTransaction returns the error text, so empty means the write succeeded.
bool Written(const std::function<void()> &write, store::Database &db) {
  return store::RunInTransaction(db, write).isEmpty();
}

}  // namespace

int ReadRatePercent(const QString &text) { return WholeNumberIn(text, 1, 100); }
int ReadPointsPerYuan(const QString &text) { return WholeNumberIn(text, 0, 100); }

int ClassRatePercent(const store::Shop &shop, const QString &memberClass) {
  const int rate = ReadRatePercent(StoredSetting(shop, RateKey(memberClass)));
  // A class typed by hand with no rate stored ends here and sells at full price.
  return rate < 0 ? 100 : rate;
}

int PointsPerYuan(const store::Shop &shop) {
  const int points = ReadPointsPerYuan(StoredSetting(shop, PointsPerYuanKey));
  // A stored 0 is kept and earns no points; only a missing or invalid text falls back to 1.
  return points < 0 ? 1 : points;
}

// The rates and the points are saved together or not at all. Values are not checked here, so
// callers pass a percent from 1 to 100; ClassRatePercent reads any other as 100.
QString WriteMemberOptions(store::Database &db, const QList<ClassRate> &rates, int pointsPerYuan) {
  return store::RunInTransaction(db, [&] {
    for (const ClassRate &rate : rates) {
      store::WriteShopSetting(db, SettingItem(RateKey(rate.memberClass)),
                              store::IntegerText(rate.percent));
    }
    store::WriteShopSetting(db, SettingItem(PointsPerYuanKey), store::IntegerText(pointsPerYuan));
  });
}

bool WriteClassRatePercent(const store::Shop &shop, const QString &memberClass, int percent) {
  return Written([&] {
    store::WriteShopSetting(shop.db, SettingItem(RateKey(memberClass)), store::IntegerText(percent));
  }, shop.db);
}

bool WritePointsPerYuan(const store::Shop &shop, int points) {
  return Written([&] {
    store::WriteShopSetting(shop.db, SettingItem(PointsPerYuanKey), store::IntegerText(points));
  }, shop.db);
}

bool TakeOverMemberOptionsFromConfig(const store::Shop &shop) {
  // Cheap on every later start: one read, no write.
  if (store::ReadShopSetting(shop.db, TakenOverItem)) return false;
  // Read before the transaction: the file is this till's, the transaction may run twice.
  QList<QPair<QString, QString>> found;
  for (const QString &memberClass : MemberClasses()) {
    const int rate = ReadRatePercent(shop.ReadConfig(MemberSection, RateKey(memberClass)));
    // A missing or invalid entry is left out, so that option stays on its default.
    if (rate >= 0) found.append({RateKey(memberClass), store::IntegerText(rate)});
  }
  const int points = ReadPointsPerYuan(shop.ReadConfig(MemberSection, PointsPerYuanKey));
  if (points >= 0) found.append({PointsPerYuanKey, store::IntegerText(points)});
  bool tookOver = false;
  const QString failure = store::RunInTransaction(shop.db, [&] {
    // Checked again inside the write: two tills starting at once after the upgrade take
    // over once, from whichever writes first.
    tookOver = !store::ReadShopSetting(shop.db, TakenOverItem).has_value();
    if (!tookOver) return;
    for (const auto &[key, value] : found) store::WriteShopSetting(shop.db, SettingItem(key), value);
    // Written even when config.ini gave nothing, so later starts stop at the first check. Being in
    // the same transaction as the values, it is not left behind by a failed copy, and the next
    // start tries again.
    store::WriteShopSetting(shop.db, TakenOverItem, store::DateTimeText(store::Now()));
  });
  if (!failure.isEmpty()) throw store::DbError(failure);
  return tookOver;
}

}  // namespace members
