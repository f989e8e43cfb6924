#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/database.h"

// The quick search of the purchase form: catalogue goods whose name contains what is typed.
namespace purchasing {

struct QuickSearchHit {
  QString barcode;  // 商品条码
  QString name;     // 商品名称
  QString packing;     // 规格型号
  // barcode, two blanks, name, two blanks, packing size.
  QString Line() const;
};

// What quickSearchList shows until the first search.
QStringList QuickSearchHints();

// At most this many hits are listed: enough to scroll through in the small list, while one
// common character typed into a catalogue of 100,000 goods still answers at once.
constexpr int QuickSearchLimit = 1000;

// The list's last line when goods beyond the limit match: the user narrows the name.
inline const QString QuickSearchMoreLine = QStringLiteral("……还有更多，请输入更多文字");

struct QuickSearchResult {
  QList<QuickSearchHit> hits;  // at most the limit, in table order
  bool more = false;           // further goods match beyond the limit
};

// Catalogue records whose 商品名称 contains text (exact, case-sensitive), in table order.
QuickSearchResult QuickSearch(store::Database &db, const QString &text,
                              int limit = QuickSearchLimit);

}  // namespace purchasing
