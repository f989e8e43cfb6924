#include "figures/sales_figures.h"

#include <QHash>
#include <string>
#include <string_view>

#include "figures/cash_figures.h"
#include "discounts/counter_discount.h"
#include "figures/sale_line_savings.h"
#include "store/document_numbers.h"
#include "store/document_tills.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/value_text.h"

namespace figures {

namespace {

QString Table(int year, const QString &suffix) {
  return store::Quoted(store::YearTableName(year, suffix));
}

bool EveryOperator(const FigurePeriod &period) {
  return period.operatorName.isEmpty() || period.operatorName == AllOperators;
}

bool OfOperator(const FigurePeriod &period, const QString &operatorName) {
  return EveryOperator(period) || operatorName == period.operatorName;
}

bool EveryTill(const FigurePeriod &period) {
  return period.till.isEmpty() || period.till == store::AllTills;
}

// The till of each document of the period, when the period asks for one till.
QHash<QString, QString> TillsOf(store::Database &db, const FigurePeriod &period) {
  if (EveryTill(period)) return {};
  return store::ReadDocumentTills(db, period.Year(), NumberRange(period));
}

// Documents stored before tills were named belong to store::UnrecordedTill.
bool OfTill(const FigurePeriod &period, const QHash<QString, QString> &tills, const QString &number) {
  return EveryTill(period) || tills.value(number, store::UnrecordedTill) == period.till;
}

void AddSales(store::Database &db, const FigurePeriod &period,
              const QHash<QString, QString> &tills, SalesFigures &f) {
  const int year = period.Year();
  struct Header {
    qint64 total = 0;
    qint64 promotions = 0;  // 优惠额度: the promotions' savings, 满减 included
  };
  QHash<QString, Header> sales;
  // Only the cells a sale is judged by are made into texts; amounts are read in place.
  db.EachCells(QStringLiteral("SELECT \"自动单号\", \"总金额\", \"操作员\", \"本单积分\", "
                              "\"优惠额度\", \"客户卡号\" FROM %1 "
                              "WHERE \"自动单号\" >= ?1 AND \"自动单号\" < ?2")
                   .arg(Table(year, store::SalesSuffix)),
               NumberRange(period), [&](const store::Cells &r) {
                 const QString number = r.Text(0);
                 if (!NumberInPeriod(period, number)) return true;
                 if (!EveryOperator(period) && !OfOperator(period, r.Text(2))) return true;
                 if (!OfTill(period, tills, number)) return true;
                 if (!period.card.isEmpty() && r.Text(5) != period.card) return true;
                 ++f.saleCount;
                 const qint64 total = store::ReadThousandthsUtf8(r.Utf8(1));
                 f.charged += total;
                 const qint64 points = store::ReadIntegerUtf8(r.Utf8(3));
                 if (points > 0) f.pointsIssued += points;
                 sales.insert(number, {total, store::ReadThousandthsUtf8(r.Utf8(4))});
                 return true;
               });
  if (sales.isEmpty()) return;
  // A sale's lines mostly come one after another: its number is made into text and looked
  // up once per run of lines, not once per line.
  QHash<QString, qint64> lineCharges;
  {
    std::string runNumber;
    QString runSale;
    bool runCounts = false;
    qint64 runCharge = 0;
    const auto endRun = [&] {
      if (runCounts) lineCharges[runSale] += runCharge;
      runCharge = 0;
    };
    db.EachCells(QStringLiteral("SELECT \"单号\", \"单价\", \"数量\", \"单项合计\" FROM %1 "
                                "WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                     .arg(Table(year, store::SaleLinesSuffix)),
                 NumberRange(period), [&](const store::Cells &r) {
                   const QByteArrayView number = r.Utf8(0);
                   const std::string_view bytes(number.data() ? number.data() : "",
                                                size_t(number.size()));
                   if (runNumber.empty() || bytes != runNumber) {
                     endRun();
                     runNumber.assign(bytes);
                     runSale = r.Text(0);
                     runCounts = sales.contains(runSale);
                   }
                   if (runCounts) {
                     runCharge += store::LineChargeThousandthsUtf8(r.Utf8(1), r.Utf8(2), r.Utf8(3));
                   }
                   return true;
                 });
    endRun();
  }
  // The savings each line records; the 满减 is what the lines lose at the total, less the
  // other savings on the whole sale, so a sale stored by a tool without shares still adds up.
  QHash<QString, qint64> lineSavings;  // member and promotions, per sale
  QHash<QString, qint64> otherWhole;
  const QString savingsTable = store::YearTableName(year, store::SaleSavingsSuffix);
  if (db.TableExists(savingsTable)) {
    db.Each(QStringLiteral("SELECT \"单号\", \"会员优惠\", \"活动优惠\", \"整单折让分摊\" "
                           "FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                .arg(store::Quoted(savingsTable)),
            NumberRange(period), [&](const store::Row &r) {
              if (!sales.contains(r[0])) return true;
              const qint64 member = store::ReadThousandths(r[1]);
              const qint64 promotion = store::ReadThousandths(r[2]);
              f.saving.member += member;
              f.saving.promotion += promotion;
              lineSavings[r[0]] += member + promotion;
              otherWhole[r[0]] += store::ReadThousandths(r[3]);
              return true;
            });
  }
  // The cashiers' discounts and the round-off, as the sale's discount records keep them.
  const QString discountsTable = store::YearTableName(year, store::SaleDiscountsSuffix);
  if (db.TableExists(discountsTable)) {
    const QString onLine = discounts::KindText(discounts::DiscountKind::LineRate);
    const QString roundOff = discounts::KindText(discounts::DiscountKind::RoundOff);
    db.Each(QStringLiteral("SELECT \"单号\", \"种类\", \"金额\" FROM %1 "
                           "WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                .arg(store::Quoted(discountsTable)),
            NumberRange(period), [&](const store::Row &r) {
              if (!sales.contains(r[0])) return true;
              const qint64 amount = store::ReadThousandths(r[2]);
              if (r[1] == onLine) {
                f.saving.lineDiscount += amount;
                lineSavings[r[0]] += amount;
              } else if (r[1] == roundOff) {
                f.saving.roundOff += amount;
              }
              return true;
            });
  }
  // What the payment window recorded as saved, for sales whose lines record no saving.
  QHash<QString, qint64> paidSavings;
  const QString paymentsTable = store::YearTableName(year, store::PaymentsSuffix);
  if (db.TableExists(paymentsTable)) {
    db.Each(QStringLiteral("SELECT \"单号\", \"优惠\" FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2")
                .arg(store::Quoted(paymentsTable)),
            NumberRange(period), [&](const store::Row &r) {
              if (sales.contains(r[0])) paidSavings[r[0]] += store::ReadThousandths(r[1]);
              return true;
            });
  }
  for (auto it = sales.cbegin(); it != sales.cend(); ++it) {
    const qint64 lines = lineCharges.value(it.key());
    f.lineCharges += lines;
    const qint64 other = otherWhole.value(it.key());
    const qint64 onWhole = lines - it->total;
    f.saving.wholeSale += other;
    f.saving.spend += onWhole - other;
    // A sale whose lines record no saving of their own (stored before the records were kept,
    // or by a tool): the rest of its 优惠额度 was its line promotions, and what the payment
    // window recorded beyond both its member price; without payments that is not known.
    if (lineSavings.value(it.key()) == 0) {
      const qint64 promotions = qMax<qint64>(0, it->promotions - onWhole);
      f.saving.promotion += promotions;
      f.saving.member += qMax<qint64>(0, paidSavings.value(it.key()) - promotions - onWhole);
    }
  }
}

void SubtractReturns(store::Database &db, const FigurePeriod &period,
                     const QHash<QString, QString> &tills, SalesFigures &f) {
  const int year = period.Year();
  if (!db.TableExists(store::YearTableName(year, store::ReturnsSuffix))) return;
  QHash<QString, qint64> refunds;  // return number → money given back
  db.Each(QStringLiteral("SELECT \"自动单号\", \"总金额\", \"操作员\", \"退还积分\", \"客户卡号\" "
                         "FROM %1 "
                         "WHERE \"自动单号\" >= ?1 AND \"自动单号\" < ?2")
              .arg(Table(year, store::ReturnsSuffix)),
          NumberRange(period), [&](const store::Row &r) {
            if (!NumberInPeriod(period, r[0])) return true;
            if (!OfOperator(period, r[2])) return true;
            if (!OfTill(period, tills, r[0])) return true;
            if (!period.card.isEmpty() && r[4] != period.card) return true;
            ++f.returnCount;
            const qint64 refund = store::ReadThousandths(r[1]);
            f.refunded += refund;
            f.pointsTakenBack += qMax(0, store::ReadInteger(r[3]));
            refunds.insert(r[0], refund);
            return true;
          });
  if (refunds.isEmpty()) return;
  QHash<QString, qint64> returnedLines;  // return number → its lines at the sale's charges
  QHash<QString, qint64> returnedOther;  // return number → other whole-sale savings taken back
  QHash<QString, QHash<int, SavedLine>> salesSeen;
  db.Each(QStringLiteral("SELECT \"单号\", \"原单号\", \"行号\", \"数量\", \"自拆分\", \"单项合计\" "
                         "FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2 ORDER BY rowid")
              .arg(Table(year, store::ReturnLinesSuffix)),
          NumberRange(period), [&](const store::Row &r) {
            if (!refunds.contains(r[0])) return true;
            const qint64 charge = store::ReadThousandths(r[5]);
            returnedLines[r[0]] += charge;
            auto seen = salesSeen.find(r[1]);
            if (seen == salesSeen.end()) {
              QHash<int, SavedLine> byLine;
              for (const SavedLine &line : ReadSaleLineSavings(db, r[1])) byLine.insert(line.line, line);
              seen = salesSeen.insert(r[1], byLine);
            }
            const auto line = seen->constFind(store::ReadInteger(r[2]));
            if (line == seen->constEnd()) return true;
            const qint64 returned = store::ReadThousandths(r[3].isEmpty() ? r[4] : r[3]);
            f.saving.member -= ReturnedPart(line->member, returned, line->quantity);
            f.saving.promotion -= ReturnedPart(line->promotion, returned, line->quantity);
            const qint64 other = ReturnedPart(line->otherShare, returned, line->quantity);
            f.saving.wholeSale -= other;
            f.saving.lineDiscount -= ReturnedPart(line->lineDiscount, returned, line->quantity);
            // Of the whole-sale share taken back, the round-off's part; the rest is the sale
            // discount's, so the two still add up to what went back.
            f.saving.roundOff -= line->otherShare == 0
                                     ? 0
                                     : ReturnedPart(line->roundOffShare, returned, line->quantity);
            returnedOther[r[0]] += other;
            return true;
          });
  for (auto it = refunds.cbegin(); it != refunds.cend(); ++it) {
    const qint64 lines = returnedLines.value(it.key());
    f.returnedLines += lines;
    // What the returned lines' charges lose at the refund is the 满减 they take back, so the
    // sales (lines less whole-sale savings) stay the money taken less the money given back.
    f.saving.spend -= lines - it.value() - returnedOther.value(it.key());
  }
}

}  // namespace

SalesFigures ReadSalesFigures(store::Database &db, const FigurePeriod &period) {
  SalesFigures f;
  if (!db.TableExists(store::YearTableName(period.Year(), store::SalesSuffix))) return f;
  // One consistent state of the tables, however many tills are writing.
  db.BeginRead();
  try {
    const QHash<QString, QString> tills = TillsOf(db, period);
    AddSales(db, period, tills, f);
    SubtractReturns(db, period, tills, f);
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
  return f;
}

}  // namespace figures
