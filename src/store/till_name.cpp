#include "store/till_name.h"

namespace store {

QString ReadTillName(const Shop &shop) {
  const QString name = shop.ReadConfig(OptionSection, TillNameKey).trimmed();
  // A hand-edited config.ini is read as the settings page would have let it be written.
  return TillNameProblem(name).isEmpty() ? name : DefaultTillName;
}

QString TillNameProblem(const QString &name) {
  const QString plain = name.trimmed();
  if (plain.isEmpty()) return TillNameMissing;
  if (plain.size() > LongestTillName) return TillNameTooLong.arg(LongestTillName);
  if (plain == AllTills || plain == UnrecordedTill) return TillNameReserved.arg(plain);
  return {};
}

bool WriteTillName(const Shop &shop, const QString &name) {
  return shop.WriteConfig(OptionSection, TillNameKey, name.trimmed());
}

}  // namespace store
