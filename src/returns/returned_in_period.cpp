/*
 * Reads the return lines and refunds whose numbers begin with a period's prefix. The prefix
 * functions build that text from a date, and NumberRange turns it into the two bounds both queries
 * use. The date picks the year's table, so date and prefix must name the same year.
 */
#include "returns/returned_in_period.h"

#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace returns {

namespace {

// Numbers from prefix up to the next prefix: an index range on the number.
QVariantList NumberRange(const QString &prefix) {
  QString after = prefix;
  // "201903" gives "201904" as the excluded end. After a final 9 comes ':', the next character
  // code, so "2019" ends at "201:". The prefix must not be empty.
  after.back() = QChar(after.back().unicode() + 1);
  return {prefix, after};
}

}  // namespace

QString YearPrefix(const QDate &date) { return date.toString(QStringLiteral("yyyy")); }
QString MonthPrefix(const QDate &date) { return date.toString(QStringLiteral("yyyyMM")); }
QString DayPrefix(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QList<ReturnedLine> ReturnedLinesOf(store::Database &db, const QDate &date, const QString &prefix) {
  QList<ReturnedLine> lines;
  db.Each(QStringLiteral("SELECT \"单号\", \"商品类别\", \"品牌商标\", \"条码\", \"商品名称\", "
                         "\"单位\", \"规格型号\", \"主要参数\", \"参数\", \"单价\", \"数量\", "
                         "\"单项合计\" FROM %1 WHERE \"单号\" >= ?1 AND \"单号\" < ?2 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(date.year(), store::ReturnLinesSuffix))),
          NumberRange(prefix), [&](const store::Row &r) {
            ReturnedLine line;
            line.number = r[0];
            // Starts at column 1 because column 0 holds the return's number.
            line.Read(r, 1);
            line.quantity = r[10];
            line.amount = store::ReadDouble(r[11]);
            // The stored text is kept beside the number, so it can be shown without formatting the
            // double again.
            line.amountText = r[11];
            lines.append(line);
            return true;
          });
  return lines;
}

QList<Refund> RefundsOf(store::Database &db, const QDate &date, const QString &prefix) {
  QList<Refund> refunds;
  db.Each(QStringLiteral("SELECT \"自动单号\", \"总金额\" FROM %1 WHERE \"自动单号\" >= ?1 AND "
                         "\"自动单号\" < ?2 ORDER BY rowid")
              .arg(store::Quoted(store::YearTableName(date.year(), store::ReturnsSuffix))),
          NumberRange(prefix), [&](const store::Row &r) {
            refunds.append({r[0], store::ReadDouble(r[1])});
            return true;
          });
  return refunds;
}

}  // namespace returns
