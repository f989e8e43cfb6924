/*
 * Works out per promotion what its sales brought and saved, then takes off what the period's
 * returns gave back. AddSales must see the line savings records before the promotion sales table,
 * because the sales found in the first decide which rows of the second are skipped.
 * SubtractReturns handles line promotions return line by return line, and the promotion on the
 * whole sale once per return, from the gap between line charges and refund. Both fill one hash
 * keyed by current name, so records under an old and a new name merge.
 */
#include "figures/promotion_figures.h"

#include <QSet>

#include "figures/promotion_names.h"
#include "figures/sale_line_savings.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace figures {

namespace {

// A promotion renamed since a sale was stored counts under the name it has now, whichever
// name its records carry; one look-up per name met.
class NowNames {
 public:
  explicit NowNames(store::Database &db) : m_db(db) {}
  QString Of(const QString &name) {
    auto it = m_names.constFind(name);
    if (it == m_names.constEnd()) it = m_names.insert(name, CurrentPromotionName(m_db, name));
    return it.value();
  }

 private:
  store::Database &m_db;
  QHash<QString, QString> m_names;
};

void AddSales(store::Database &db, const FigurePeriod &period, NowNames &names,
              QHash<QString, PromotionFigures> &figures) {
  // Sets of sale numbers, so a sale with three lines under one promotion counts once, even when
  // its records carry different names of it.
  QHash<QString, QSet<QString>> sales;
  // The line promotions as each line's savings record has them, measured like the sales
  // figures measure them: against the selling price.
  QSet<QString> recorded;
  const QString savingsTable = store::YearTableName(period.Year(), store::SaleSavingsSuffix);
  if (db.TableExists(savingsTable)) {
    db.Each(QStringLiteral("SELECT \"单号\", \"活动名称\", \"数量\", \"单项合计\", \"活动优惠\" "
                           "FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                .arg(store::Quoted(savingsTable)),
            NumberRange(period), [&](const store::Row &r) {
              // A record without a promotion name does not mark its sale as recorded, so the
              // sale's goods rows in the second table can still count.
              if (!NumberInPeriod(period, r[0]) || r[1].isEmpty()) return true;
              recorded.insert(r[0]);
              const QString name = names.Of(r[1]);
              PromotionFigures &f = figures[name];
              sales[name].insert(r[0]);
              f.quantity += store::ReadInteger(r[2]);
              f.amount += store::ReadThousandths(r[3]);
              f.saving += store::ReadThousandths(r[4]);
              return true;
            });
  }
  // 满减, and the line promotions of sales whose records name none (stored before the
  // records were kept, or by a tool).
  db.Each(QStringLiteral("SELECT \"活动名称\", \"单号\", \"数量\", \"金额\", \"优惠\", \"条码\" "
                         "FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2 ORDER BY rowid")
              .arg(store::Quoted(store::PromotionSalesTable)),
          NumberRange(period), [&](const store::Row &r) {
            if (!NumberInPeriod(period, r[1])) return true;
            // A goods row of a recorded sale was counted above and would count twice. A row
            // without a barcode belongs to the whole sale and passes even then.
            if (!r[5].isEmpty() && recorded.contains(r[1])) return true;
            const QString name = names.Of(r[0]);
            PromotionFigures &f = figures[name];
            sales[name].insert(r[1]);
            f.quantity += store::ReadInteger(r[2]);
            f.amount += store::ReadThousandths(r[3]);
            f.saving += store::ReadThousandths(r[4]);
            return true;
          });
  for (auto it = sales.cbegin(); it != sales.cend(); ++it) {
    // Set after both passes, since a sale may appear in either. Returns do not lower this count.
    figures[it.key()].saleCount = int(it->size());
  }
}

void SubtractReturns(store::Database &db, const FigurePeriod &period, NowNames &names,
                     QHash<QString, PromotionFigures> &figures) {
  const QString returnsTable = store::YearTableName(period.Year(), store::ReturnsSuffix);
  if (!db.TableExists(returnsTable)) return;
  struct Taken {
    QString sale;
    qint64 refund = 0;
    qint64 lines = 0;
    qint64 coveredLines = 0;  // the returned lines the sale's 满减 covered
    qint64 coveredPieces = 0;
  };
  QHash<QString, Taken> returns;
  db.Each(QStringLiteral("SELECT \"自动单号\", \"原单号\", \"总金额\" FROM %1 "
                         "WHERE \"自动单号\" >= ?1 AND \"自动单号\" < ?2")
              .arg(store::Quoted(returnsTable)),
          NumberRange(period), [&](const store::Row &r) {
            // Returns are chosen by their own number, not the sale's, so one made in the period
            // for an earlier sale counts here and can push a promotion's figures below zero.
            if (NumberInPeriod(period, r[0])) returns.insert(r[0], {r[1], store::ReadThousandths(r[2])});
            return true;
          });
  if (returns.isEmpty()) return;
  QHash<QString, QHash<int, SavedLine>> promoted;  // sale → its lines by number
  db.Each(QStringLiteral("SELECT \"单号\", \"原单号\", \"行号\", \"数量\", \"自拆分\", \"单项合计\" "
                         "FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(period.Year(), store::ReturnLinesSuffix))),
          NumberRange(period), [&](const store::Row &r) {
            const auto taken = returns.find(r[0]);
            if (taken == returns.end()) return true;
            const qint64 charge = store::ReadThousandths(r[5]);
            // A line without 数量 takes its pieces from 自拆分.
            const qint64 pieces = store::ReadInteger(r[3].isEmpty() ? r[4] : r[3]);
            taken->lines += charge;
            // The savings are read once per sale and kept even when there are none, so further
            // lines of that sale need no new query.
            auto sale = promoted.find(r[1]);
            if (sale == promoted.end()) {
              QHash<int, SavedLine> byLine;
              for (const SavedLine &line : ReadSaleLineSavings(db, r[1])) byLine.insert(line.line, line);
              sale = promoted.insert(r[1], byLine);
            }
            const auto line = sale->constFind(store::ReadInteger(r[2]));
            // A sale from before the records were kept: its 满减 is taken to cover every line.
            if (line == sale->constEnd() || line->spendShare != 0) {
              taken->coveredLines += charge;
              taken->coveredPieces += pieces;
            }
            if (line == sale->constEnd() || line->promotionName.isEmpty()) return true;
            PromotionFigures &f = figures[names.Of(line->promotionName)];
            f.quantity -= pieces;
            f.amount -= charge;
            // Quantities go in as thousandths to match the saved line: 1 of 3 pieces back from a
            // saving of 6000 takes off 6000 × 1000 / 3000 = 2000.
            f.saving -= ReturnedPart(line->promotion,
                                     store::ReadThousandths(r[3].isEmpty() ? r[4] : r[3]),
                                     line->quantity);
            return true;
          });
  for (const Taken &taken : returns) {
    // With nothing lost between the line charges and the refund there is no whole-sale saving to
    // take back.
    if (taken.lines == taken.refund) continue;
    const QString spend = SpendPromotionOf(db, taken.sale);
    if (spend.isEmpty()) continue;
    // What the returned lines' charges lose at the refund is the 满减 taken back, as the
    // sales figures count it.
    PromotionFigures &f = figures[names.Of(spend)];
    const qint64 saving = taken.lines - taken.refund;
    f.saving -= saving;
    // Covered lines of 80000 out of 100000, refunded at 90000, lower the saving by 10000 and the
    // amount by 70000, what the customer had really paid for them.
    f.amount -= taken.coveredLines - saving;
    f.quantity -= taken.coveredPieces;
  }
}

}  // namespace

QHash<QString, PromotionFigures> ReadPromotionFigures(store::Database &db,
                                                      const FigurePeriod &period) {
  QHash<QString, PromotionFigures> figures;
  // Both passes and the name look-ups share one read transaction. On an exception it is rolled
  // back and the error passed on, so half-netted figures are never returned.
  db.BeginRead();
  try {
    NowNames names(db);
    AddSales(db, period, names, figures);
    SubtractReturns(db, period, names, figures);
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
  return figures;
}

}  // namespace figures
