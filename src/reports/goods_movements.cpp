/*
 * Gathers one goods' stock movements from four kinds of line tables, year by year, into rows of
 * one common shape, then sorts them newest first. Each line is added under its document number and
 * header suffix; the collector looks up the document's time in the header table and remembers it,
 * so a document with many lines costs one time query. Documents are numbered in the order they are
 * first met, which settles ties between equal times.
 */
#include "reports/goods_movements.h"

#include <QHash>
#include <algorithm>

#include "reports/purchase_history.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace reports {

namespace {

struct Movement {
  QDateTime time;
  int document = 0;  // order of the document among those read
  int line = 0;      // order of the line among all read
  QStringList cells;
};

// Goes through the number instead of putting a minus in front of the text, so a quantity stored as
// negative comes out positive.
QString Negated(const QString &quantity) {
  return store::ThousandthsText(-store::ReadThousandths(quantity));
}

class MovementList {
 public:
  explicit MovementList(store::Database &db) : m_db(db) {}

  // The time of document number from its header table of suffix (录入时间), read once.
  QDateTime TimeOf(const QString &number, const QString &suffix) {
    // The suffix is part of the key, so equal numbers of two document kinds do not share a time.
    const QString key = suffix + QLatin1Char('\n') + number;
    auto found = m_times.constFind(key);
    if (found != m_times.constEnd()) return found.value();
    // The header's year is taken from the number itself, not from the year of the line table being
    // read.
    const QString table = store::YearTableOfNumber(number, suffix);
    QString text;
    if (m_db.TableExists(table)) {
      text = m_db.Scalar(QStringLiteral("SELECT \"录入时间\" FROM %1 WHERE \"自动单号\" = ?1 "
                                        "ORDER BY rowid LIMIT 1")
                             .arg(store::Quoted(table)),
                         {number});
    }
    // A missing table, a missing header and a blank time all end up as the earliest time: the line
    // is still listed, sorted after every later time, and DateOf shows it without a date.
    const QDateTime time = text.trimmed().isEmpty() ? store::EarliestDateTime()
                                                    : store::ReadDateTime(text);
    return m_times.insert(key, time).value();
  }

  void Add(const QString &number, const QString &headerSuffix, QStringList cells) {
    const QString key = headerSuffix + QLatin1Char('\n') + number;
    auto document = m_documents.constFind(key);
    if (document == m_documents.constEnd()) {
      // The size is taken before the insertion, so the first document gets 0, the second 1;
      // further lines of a known document reuse its number.
      document = m_documents.insert(key, int(m_documents.size()));
    }
    m_rows.append({TimeOf(number, headerSuffix), document.value(), int(m_rows.size()),
                   std::move(cells)});
  }

  QList<QStringList> NewestFirst() {
    std::sort(m_rows.begin(), m_rows.end(), [](const Movement &a, const Movement &b) {
      if (a.time != b.time) return a.time > b.time;
      if (a.document != b.document) return a.document > b.document;
      return a.line < b.line;
    });
    QList<QStringList> rows;
    rows.reserve(m_rows.size());
    // The cells are moved out, so the collector is spent after this call.
    for (Movement &row : m_rows) rows.append(std::move(row.cells));
    return rows;
  }

 private:
  store::Database &m_db;
  QHash<QString, QDateTime> m_times;
  QHash<QString, int> m_documents;
  QList<Movement> m_rows;
};

QString DateOf(const QDateTime &time) {
  return time == store::EarliestDateTime() ? QString() : store::DateTimeText(time);
}

}  // namespace

QList<QStringList> GoodsMovements(store::Database &db, const QString &barcode) {
  MovementList list(db);
  for (const int year : store::YearsWithTable(db, store::PurchaseLinesSuffix)) {
    // Taken by value, since two cells are appended to the row and it is then moved into the list.
    for (QStringList purchase : PurchaseHistory(db, barcode, year)) {
      const QString number = purchase.at(0);
      purchase << PurchaseMovement << DateOf(list.TimeOf(number, store::PurchasesSuffix));
      list.Add(number, store::PurchasesSuffix, std::move(purchase));
    }
  }
  for (const int year : store::YearsWithTable(db, store::SupplierReturnLinesSuffix)) {
    const store::Rows lines = db.Query(
        QStringLiteral("SELECT \"单号\", \"数量\", \"退货价\" FROM %1 WHERE \"条码\" = ?1 "
                       "ORDER BY rowid")
            .arg(store::Quoted(store::YearTableName(year, store::SupplierReturnLinesSuffix))),
        {barcode});
    for (const store::Row &line : lines) {
      const QString header = store::YearTableOfNumber(line[0], store::SupplierReturnsSuffix);
      // Without a header table the supplier stays empty and the return is still listed.
      const QString supplier =
          db.TableExists(header)
              ? db.Scalar(QStringLiteral("SELECT \"供货商\" FROM %1 WHERE \"自动单号\" = ?1 "
                                         "ORDER BY rowid LIMIT 1")
                              .arg(store::Quoted(header)),
                          {line[0]})
              : QString();
      list.Add(line[0], store::SupplierReturnsSuffix,
               {line[0], supplier, Negated(line[1]), line[2], QString(), SupplierReturnMovement,
                DateOf(list.TimeOf(line[0], store::SupplierReturnsSuffix))});
    }
  }
  for (const int year : store::YearsWithTable(db, store::WriteOffLinesSuffix)) {
    const store::Rows lines = db.Query(
        QStringLiteral("SELECT \"单号\", \"数量\", \"进价\" FROM %1 WHERE \"条码\" = ?1 "
                       "ORDER BY rowid")
            .arg(store::Quoted(store::YearTableName(year, store::WriteOffLinesSuffix))),
        {barcode});
    for (const store::Row &line : lines) {
      list.Add(line[0], store::WriteOffsSuffix,
               {line[0], QString(), Negated(line[1]), line[2], QString(), WriteOffMovement,
                DateOf(list.TimeOf(line[0], store::WriteOffsSuffix))});
    }
  }
  for (const int year : store::YearsWithTable(db, store::StockTakeLinesSuffix)) {
    const store::Rows lines = db.Query(
        QStringLiteral("SELECT \"单号\", \"差异数量\", \"进价\" FROM %1 WHERE \"条码\" = ?1 "
                       "ORDER BY rowid")
            .arg(store::Quoted(store::YearTableName(year, store::StockTakeLinesSuffix))),
        {barcode});
    for (const store::Row &line : lines) {
      // A goods counted as the book held moved nothing.
      if (store::ReadThousandths(line[1]) == 0) continue;
      // The difference already carries its sign, so it is not negated; reading and rewriting it
      // gives the same number format as the other kinds.
      list.Add(line[0], store::StockTakesSuffix,
               {line[0], QString(), store::ThousandthsText(store::ReadThousandths(line[1])),
                line[2], QString(), CountMovement,
                DateOf(list.TimeOf(line[0], store::StockTakesSuffix))});
    }
  }
  return list.NewestFirst();
}

}  // namespace reports
