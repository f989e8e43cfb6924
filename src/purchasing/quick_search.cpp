#include "purchasing/quick_search.h"

namespace purchasing {

QString QuickSearchHit::Line() const {
  return barcode + QStringLiteral("  ") + name + QStringLiteral("  ") + packing;
}

QStringList QuickSearchHints() {
  return {QStringLiteral("这是一个快速搜索栏"), QStringLiteral("在下面录入任何内容"),
          QStringLiteral("都会在这里得到更多提示"), QStringLiteral("点选本栏的内容"),
          QStringLiteral("加快录入的速度")};
}

QuickSearchResult QuickSearch(store::Database &db, const QString &text, int limit) {
  QuickSearchResult result;
  if (text.isEmpty()) return result;
  QList<QuickSearchHit> &hits = result.hits;
  // instr compares bytes exactly; LIKE would fold ASCII case and treat % and _ as wildcards.
  db.Each(QStringLiteral("SELECT \"商品条码\",\"商品名称\",\"规格型号\" FROM \"商品基本信息\" "
                         "WHERE instr(\"商品名称\", ?1) > 0 ORDER BY rowid LIMIT ?2"),
          // One past the limit tells whether there are more.
          {text, limit + 1}, [&hits](const store::Row &row) {
            hits.append({row.value(0), row.value(1), row.value(2)});
            return true;
          });
  if (hits.size() > limit) {
    hits.resize(limit);
    result.more = true;
  }
  return result;
}

}  // namespace purchasing
