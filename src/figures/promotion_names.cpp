/*
 * Resolves a promotion's old name to its present one, and stores new renames.
 * RecordPromotionRename appends one row per rename and leaves earlier rows alone;
 * CurrentPromotionName walks those rows a step at a time until it reaches a name the promotions
 * table holds.
 */
#include "figures/promotion_names.h"

#include <QSet>

#include "store/schema.h"
#include "store/value_text.h"

namespace figures {

namespace {

bool PromotionHolds(store::Database &db, const QString &name) {
  return !db.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"活动名称\" = ?1 LIMIT 1")
                        .arg(store::Quoted(store::PromotionsTable)),
                    {name})
              .isEmpty();
}

}  // namespace

QString CurrentPromotionName(store::Database &db, const QString &name) {
  QString current = name;
  QSet<QString> seen;
  // With renames A to B and B to C, and C held by a promotion, A gives C after two steps. A name
  // in use ends the walk at once, even if it was renamed before. The seen names end a circle: A to
  // B to A with neither held stops back at A.
  while (!current.isEmpty() && !PromotionHolds(db, current) && !seen.contains(current)) {
    seen.insert(current);
    // A missing table (no promotion ever renamed) reads as empty.
    const QString next =
        db.Scalar(QStringLiteral("SELECT \"新名称\" FROM %1 WHERE \"原名称\" = ?1 "
                                 "ORDER BY rowid DESC LIMIT 1")
                      .arg(store::Quoted(store::PromotionRenamesTable)),
                  {current});
    // No rename leads further, so the last name reached is the answer though no promotion holds
    // it.
    if (next.isEmpty()) break;
    current = next;
  }
  return current.isEmpty() ? name : current;
}

void RecordPromotionRename(store::Database &db, const QString &oldName, const QString &newName,
                           const QDateTime &moment) {
  static const store::TableDef table{store::PromotionRenamesTable, false,
                                     {{QStringLiteral("原名称"), QStringLiteral("text(50)")},
                                      {QStringLiteral("新名称"), QStringLiteral("text(50)")},
                                      {QStringLiteral("时间"), QStringLiteral("text(30)")}}};
  if (!db.TableExists(store::PromotionRenamesTable)) {
    // Two tills renaming their first promotion at once: the second finds the table made.
    db.LockSchema();
  }
  // Asked again because another till may have made the table before the lock was held.
  if (!db.TableExists(store::PromotionRenamesTable)) {
    db.Exec(store::CreateTableStatement(db.Kind(), table, 0));
    // CurrentPromotionName searches by the old name at each step, which this index serves.
    db.Exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"原名称\")")
                .arg(store::Quoted(QStringLiteral("索引_") + store::PromotionRenamesTable +
                                   QStringLiteral("_原名称")),
                     store::Quoted(store::PromotionRenamesTable)));
  }
  db.Exec(QStringLiteral("INSERT INTO %1 (\"原名称\", \"新名称\", \"时间\") VALUES (?1, ?2, ?3)")
              .arg(store::Quoted(store::PromotionRenamesTable)),
          {oldName, newName, store::DateTimeText(moment)});
}

}  // namespace figures
