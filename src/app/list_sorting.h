#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class ListView;
struct MainForm;
}  // namespace ui

// Sorting a list by a clicked column: each row's key is inserted into a growing sorted
// sequence at the place InsertPosition finds by bisection, so rows with equal keys end up
// in the order that insertion gives (kept when they land at the end of the sequence built
// so far, reversed when they land at its front).
namespace app {

enum class SortKeyKind { Text, Number };

// The key of a cell: its text without leading and trailing blanks.
QString TrimmedKeyText(const QString &cell);
// Text keys compare as their GB18030 bytes (unsigned), which puts common Chinese characters
// roughly in pinyin order; without case, ASCII letters are taken as lower case first.
QByteArray TextSortKey(const QString &cell, bool caseSensitive);
int CompareTextKeys(const QByteArray &a, const QByteArray &b);  // <0, 0, >0
// Number keys read like amounts, in double precision; within 1e-7 they are equal.
double NumberSortKey(const QString &cell);
int CompareNumberKeys(double a, double b);

// Where (1-based) a new key x goes into the sorted keys k1 … kc. compareAt(i) is the order
// of x against k_i (<0: x before it, 0: equal, >0: after it).
template <class CompareAt>
int InsertPosition(int count, CompareAt compareAt) {
  if (count == 0) return 1;
  if (compareAt(count) >= 0) return count + 1;
  if (compareAt(1) <= 0) return 1;
  int low = 1;
  int high = count;
  while (low < high - 1) {
    const int mid = (low + high) / 2;
    const int order = compareAt(mid);
    if (order == 0) {
      low = mid;
      break;
    }
    if (order < 0) {
      high = mid;
    } else {
      low = mid;
    }
  }
  return low + 1;
}

// The row numbers (0-based, before sorting) in ascending order of their keys, as inserting
// them one by one from the top with InsertPosition places them.
std::vector<int> SortedRowOrder(const QStringList &cells, SortKeyKind kind, bool caseSensitive);

// Rewrites the list in the order of column's keys; item values travel with their rows and
// the selected row stays selected (it is found again by its item value). Returns the
// milliseconds it took.
qint64 SortListByColumn(ui::ListView *list, int column, SortKeyKind kind,
                        bool caseSensitive = true, bool ascending = true);

// Makes the sortable lists sort on a click on a column title, each with its key kinds.
void ConnectListSorting(ui::MainForm &form);

}  // namespace app
