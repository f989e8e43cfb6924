#include "sales/search_by_name.h"

namespace sales {

namespace {
const QString Gap = QStringLiteral("  ");
}

QStringList SearchByName(store::Database &db, const QString &part) {
  QStringList entries;
  // instr compares bytes, so the match is case-sensitive like the rest of the shop's searches.
  db.Each(QStringLiteral("SELECT \"条码\", \"商品名称\", \"规格型号\" FROM \"库存表\" "
                         "WHERE instr(\"商品名称\", ?1) > 0 ORDER BY rowid"),
          {part}, [&](const store::Row &row) {
            entries.append(row[0] + Gap + row[1] + Gap + row[2]);
            return true;
          });
  return entries;
}

QString BarcodeOfEntry(const QString &entry) {
  const int gap = entry.indexOf(Gap);
  return gap < 0 ? entry : entry.left(gap);
}

}  // namespace sales
