#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "store/database.h"

// The stock-take in progress (盘点), shared by every till of the shop: at most one at a time.
// Starting it takes the book quantity of every goods in its scope; each goods counted keeps
// the shelf count and the book at the moment it was counted, so a sale between the start and
// the count is not taken for a loss. Nothing changes the stock until the count is posted
// (post_count.h); a cancelled count leaves no trace.
namespace stocktake {

enum class ScopeKind { WholeShop, Category, Supplier };

struct CountScope {
  ScopeKind kind = ScopeKind::WholeShop;
  QString value;  // the category or the supplier's name
};
// "全部商品", "类别：饮料", "供货商：某某商行": as the sheet and the document name it.
QString ScopeText(const CountScope &scope);

struct OpenCount {
  QString id;  // the moment it started, yyyyMMddhhmmss
  CountScope scope;
  QDateTime started;
  QString operatorName;
};

// One goods of the count. Quantities and prices in thousandths.
struct CountLine {
  qint64 rowid = 0;  // of its record in 盘点进行明细
  QString barcode;
  QString name;
  QString unit;
  QString category;
  bool weighed = false;
  qint64 bookAtStart = 0;
  qint64 price = 0;  // 进价 at the start
  std::optional<qint64> counted;
  qint64 bookAtCount = 0;  // the book when it was last counted
  QString countedAt;
  QString countedBy;
  QString till;

  // The book the count is measured against: at the count, or at the start while uncounted.
  qint64 Book() const { return counted ? bookAtCount : bookAtStart; }
  qint64 Difference() const { return counted ? *counted - bookAtCount : 0; }
  // The difference at the purchase price, to the cent (a shortage below zero).
  qint64 DifferenceValue() const;
};

// Who counts, where and when.
struct Counter {
  QString operatorName;
  QString till;
  QDateTime moment;
};

// A shelf count typed replaces what was counted of the goods before; one scan more (or a
// part counted elsewhere) adds to it.
enum class CountMode { Set, Add };

// The count in progress, or nothing. Throws DbError.
std::optional<OpenCount> ReadOpenCount(store::Database &db);
// Starts a count of the goods in scope; the empty text, or "错误：…" with nothing stored.
QString StartCount(store::Database &db, const CountScope &scope, const Counter &counter);
// Every goods of the count in progress, in the order of the stock table. Throws DbError.
QList<CountLine> ReadCountSheet(store::Database &db);
// The goods of the count with this barcode (the first such), or nothing. Throws DbError.
std::optional<CountLine> FindCountLine(store::Database &db, const QString &barcode);
// Records quantity (thousandths) of the goods with barcode; the empty text, or "错误：…" with
// nothing stored. *line receives the goods' line as it now stands.
QString RecordCount(store::Database &db, const QString &barcode, qint64 quantity, CountMode mode,
                    const Counter &counter, CountLine *line = nullptr);
// Several counts at once (a handheld's file), all or none: the first refusal, with nothing
// stored, or the empty text. *last receives the line of the last count.
QString RecordCounts(store::Database &db, const QList<QPair<QString, qint64>> &counts,
                     CountMode mode, const Counter &counter, CountLine *last = nullptr);
// Throws the count in progress away; the empty text, or "错误：…".
QString CancelCount(store::Database &db);

inline const QString NoOpenCountMessage = QStringLiteral("错误：没有进行中的盘点，请先开始盘点。");

// The book quantity of the goods' stock record now (thousandths; 0 when it has none). Throws.
qint64 BookNow(store::Database &db, const QString &barcode, const QString &name, bool weighed);

}  // namespace stocktake
