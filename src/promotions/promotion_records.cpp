/*
 * Moves promotions between Promotion values and rows of 活动表. Reads go through Read, which selects
 * Columns and hands each row to FromRow; writes take their parameters from Values. Columns are
 * matched by position alone, so Columns, FromRow, Values and the INSERT and UPDATE texts have to
 * change together. Saving and stopping each run in one transaction and answer with a single text
 * that is empty on success.
 */
#include "promotions/promotion_records.h"

#include "figures/promotion_names.h"
#include "promotions/promotion_checks.h"
#include "store/clock.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace promotions {

namespace {

// FromRow picks fields by their place in this list, from rowid at 0 to 建立时间 at 14, so a column put
// in the middle shifts every index after it.
const QString Columns = QStringLiteral(
    "rowid, \"活动名称\", \"活动类型\", \"活动范围\", \"活动商品\", \"数值\", \"优惠值\", "
    "\"开始日期\", \"结束日期\", \"开始时刻\", \"结束时刻\", \"会员同享\", \"状态\", \"操作员\", "
    "\"建立时间\"");

// Chosen barcodes are kept in 活动商品 separated by commas; a category by its name.
const QString BarcodeSeparator = QStringLiteral(",");

// Column 4 is read according to the scope in column 3: a barcode list, a category name, or nothing
// for other scopes, which leave both fields empty. Empty pieces of the list are dropped, so "A,,B"
// gives two barcodes.
Promotion FromRow(const store::Row &r) {
  Promotion p;
  p.rowid = r[0].toLongLong();
  p.name = r[1];
  p.kind = r[2];
  p.scope = r[3];
  if (p.scope == ChosenGoods) {
    p.barcodes = r[4].split(BarcodeSeparator, Qt::SkipEmptyParts);
  } else if (p.scope == WholeCategory) {
    p.category = r[4];
  }
  p.value = r[5];
  p.saving = r[6];
  p.start = ReadDate(r[7]);
  p.end = ReadDate(r[8]);
  // Empty or malformed text gives an invalid QTime, so a promotion stored without hours comes back
  // without usable times.
  p.fromTime = QTime::fromString(r[9], QStringLiteral("HH:mm"));
  p.toTime = QTime::fromString(r[10], QStringLiteral("HH:mm"));
  p.withMemberPrice = r[11] == QStringLiteral("1");
  p.stopped = r[12] == Stopped;
  p.operatorName = r[13];
  p.created = store::ReadDateTime(r[14]);
  return p;
}

// The where text is pasted into the statement as it stands, so it starts with a space and holds
// only fixed SQL; values travel in params.
QList<Promotion> Read(store::Database &db, const QString &where, const QVariantList &params) {
  QList<Promotion> found;
  db.Each(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM \"活动表\"") + where +
              QStringLiteral(" ORDER BY rowid"),
          params, [&](const store::Row &row) {
            found.append(FromRow(row));
            return true;
          });
  return found;
}

// The order is that of the INSERT's ?1 to ?14, and the first twelve also serve the UPDATE. Numbers
// are read and written out again, which gives them one form, and a saving is kept only for
// SpendAndSave. Hours, flags and an operator that are not set are stored as NULL.
QVariantList Values(const Promotion &p) {
  const QString goods = p.scope == ChosenGoods     ? p.barcodes.join(BarcodeSeparator)
                        : p.scope == WholeCategory ? p.category.trimmed()
                                                   : QString();
  return {p.name.trimmed(),
          p.kind,
          p.scope,
          goods,
          store::NumberText(store::ReadDouble(p.value)),
          p.kind == SpendAndSave ? QVariant(store::NumberText(store::ReadDouble(p.saving)))
                                 : QVariant(),
          DateText(p.start),
          DateText(p.end),
          p.HasHours() ? QVariant(TimeText(p.fromTime)) : QVariant(),
          p.HasHours() ? QVariant(TimeText(p.toTime)) : QVariant(),
          p.withMemberPrice ? QVariant(QStringLiteral("1")) : QVariant(),
          p.stopped ? QVariant(Stopped) : QVariant(),
          p.operatorName.isEmpty() ? QVariant() : QVariant(p.operatorName),
          store::DateTimeText(p.created)};
}

}  // namespace

QList<Promotion> ReadPromotions(store::Database &db) { return Read(db, QString(), {}); }

QList<Promotion> PromotionsOfDay(store::Database &db, const QDate &day) {
  QList<Promotion> found;
  // SQL narrows only by the end date; the start date and the stopped mark are tested on the rows
  // read. Both end days count: a promotion from the 1st to the 7th holds on the 1st and on the
  // 7th.
  for (const Promotion &p : Read(db, QStringLiteral(" WHERE \"结束日期\" >= ?1"), {DateText(day)})) {
    if (!p.stopped && p.start <= day && day <= p.end) found.append(p);
  }
  return found;
}

// A rowid matches at most one row, so the first is the whole answer; a deleted promotion gives
// nullopt.
std::optional<Promotion> ReadPromotion(store::Database &db, qint64 rowid) {
  const QList<Promotion> found = Read(db, QStringLiteral(" WHERE rowid = ?1"), {rowid});
  if (found.isEmpty()) return std::nullopt;
  return found.first();
}

QString SavePromotion(store::Database &db, const Promotion &promotion) {
  QString problem;
  const QString failure = store::RunInTransaction(db, [&] {
    // The text outlives the lambda, so it is cleared at the start lest a repeated run report an
    // earlier run's problem.
    problem.clear();
    // Checked inside the transaction, so two tills cannot both take one name.
    db.LockSchema();
    problem = CheckPromotion(db, promotion);
    if (!problem.isEmpty()) return;
    const QVariantList values = Values(promotion);
    if (promotion.rowid == 0) {
      db.Exec(QStringLiteral("INSERT INTO \"活动表\" (\"活动名称\", \"活动类型\", \"活动范围\", "
                             "\"活动商品\", \"数值\", \"优惠值\", \"开始日期\", \"结束日期\", "
                             "\"开始时刻\", \"结束时刻\", \"会员同享\", \"状态\", \"操作员\", "
                             "\"建立时间\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                             "?11, ?12, ?13, ?14)"),
              values);
      return;
    }
    // Read before the UPDATE, which would overwrite the old name needed below and would change no
    // row, without an error, if the promotion were gone.
    const std::optional<Promotion> old = ReadPromotion(db, promotion.rowid);
    if (!old) {
      problem = QStringLiteral("这个活动已被删除，无法修改。");
      return;
    }
    // Values 0 to 11 fill ?1 to ?12 and the rowid becomes ?13. The operator and the creation time
    // are left out, so a change keeps those stored when the promotion was set up.
    QVariantList changed = values.mid(0, 12);
    changed.append(promotion.rowid);
    db.Exec(QStringLiteral("UPDATE \"活动表\" SET \"活动名称\" = ?1, \"活动类型\" = ?2, "
                           "\"活动范围\" = ?3, \"活动商品\" = ?4, \"数值\" = ?5, \"优惠值\" = ?6, "
                           "\"开始日期\" = ?7, \"结束日期\" = ?8, \"开始时刻\" = ?9, "
                           "\"结束时刻\" = ?10, \"会员同享\" = ?11, \"状态\" = ?12 "
                           "WHERE rowid = ?13"),
            changed);
    // Compared with the trimmed name because that is what Values stores: blanks added around a
    // name are no rename.
    if (old->name != promotion.name.trimmed()) {
      // Sales priced under the old name may still be on their way to the database at other
      // tills: the rename is kept so they land under the new name.
      figures::RecordPromotionRename(db, old->name, promotion.name.trimmed(), store::Now());
      db.Exec(QStringLiteral("UPDATE \"活动销售\" SET \"活动名称\" = ?1 WHERE \"活动名称\" = ?2"),
              {promotion.name.trimmed(), old->name});
    }
  });
  // A failed transaction outranks a problem found inside it; the result is empty only when there
  // was neither.
  return failure.isEmpty() ? problem : failure;
}

QString StopPromotion(store::Database &db, qint64 rowid) {
  QString problem;
  const QString failure = store::RunInTransaction(db, [&] {
    problem.clear();
    if (!ReadPromotion(db, rowid)) {
      problem = QStringLiteral("这个活动已被删除，无法停止。");
      return;
    }
    // Only the state changes and the row stays, so the promotion can still be listed and its sales
    // reported. Stopping it twice writes the same state again.
    db.Exec(QStringLiteral("UPDATE \"活动表\" SET \"状态\" = ?1 WHERE rowid = ?2"),
            {Stopped, rowid});
  });
  return failure.isEmpty() ? problem : failure;
}

}  // namespace promotions
