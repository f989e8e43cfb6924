/*
 * Reads the write-off and stock-take headers of a period, either summed into one set of figures or
 * as one signed loss per document. Both readers go through EachHeader, which picks the year table,
 * bounds the query by document number and drops rows of other days or operators before handing
 * them on. The two readers must keep the same sign rule, so that the documents' losses add up to
 * the figures' Total.
 */
#include "figures/loss_figures.h"

#include <functional>

#include "figures/cash_figures.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"

namespace figures {

namespace {

bool OperatorMatches(const FigurePeriod &period, const QString &operatorName) {
  return period.operatorName.isEmpty() || period.operatorName == AllOperators ||
         period.operatorName == operatorName;
}

// Each header of the period in the year table of suffix: number and the amount columns.
void EachHeader(store::Database &db, const FigurePeriod &period, const QString &suffix,
                const QString &columns,
                const std::function<void(const QString &, const store::Row &)> &fn) {
  const QString table = store::YearTableName(period.Year(), suffix);
  // A year without this table contributes nothing, and the figures stay at zero.
  if (!db.TableExists(table)) return;
  // The number and operator come first, so the caller's own columns start at row[2]. The range
  // narrows the read; the check in the callback settles which rows count.
  db.Each(QStringLiteral("SELECT \"自动单号\", \"操作员\", %1 FROM %2 WHERE \"自动单号\" >= ?1 AND "
                         "\"自动单号\" < ?2 ORDER BY rowid")
              .arg(columns, store::Quoted(table)),
          NumberRange(period), [&](const store::Row &row) {
            if (NumberInPeriod(period, row[0]) && OperatorMatches(period, row[1])) fn(row[0], row);
            return true;
          });
}

}  // namespace

LossFigures ReadLossFigures(store::Database &db, const FigurePeriod &period) {
  LossFigures figures;
  EachHeader(db, period, store::WriteOffsSuffix, QStringLiteral("\"总金额\""),
             [&](const QString &, const store::Row &row) {
               figures.writtenOff += store::ReadThousandths(row[2]);
             });
  EachHeader(db, period, store::StockTakesSuffix, QStringLiteral("\"盘盈金额\", \"盘亏金额\""),
             [&](const QString &, const store::Row &row) {
               figures.countSurplus += store::ReadThousandths(row[2]);
               figures.countShortage += store::ReadThousandths(row[3]);
             });
  return figures;
}

QList<LossDocument> ReadLossDocuments(store::Database &db, const FigurePeriod &period) {
  QList<LossDocument> documents;
  EachHeader(db, period, store::WriteOffsSuffix, QStringLiteral("\"总金额\""),
             [&](const QString &number, const store::Row &row) {
               documents.append({number, store::ReadThousandths(row[2])});
             });
  EachHeader(db, period, store::StockTakesSuffix, QStringLiteral("\"盘盈金额\", \"盘亏金额\""),
             [&](const QString &number, const store::Row &row) {
               // Shortage less surplus: a shortage of 5000 and a surplus of 2000 give a loss of
               // 3000. These documents follow all the write-offs, so the list as a whole is not in
               // time order.
               documents.append({number, store::ReadThousandths(row[3]) - store::ReadThousandths(row[2])});
             });
  return documents;
}

}  // namespace figures
