#include "app/list_sorting.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "store/text_encoding.h"
#include "store/value_text.h"
#include "ui/list_view.h"
#include "ui/main_form.h"

namespace app {

namespace {

constexpr double NumberTolerance = 1e-7;

// The growing sorted sequence of rows with their keys. InsertPosition's bisection looks
// entries up by position, and where equal keys land depends on those positions, so the
// sequence must be kept as positions, not only as an order of keys. Blocks of about a
// thousand entries make both the look-up and the insertion cheap, where one flat array would
// move half of it per row; each entry carries its key, so a step of the bisection reads one
// place in memory, not two.
template <class Key>
class RowSequence {
 public:
  struct Entry {
    Key key;
    int row;
  };

  int Size() const { return m_size; }

  const Entry &At(int index) const {
    const int block = BlockOf(index);
    return m_blocks[block][index - m_starts[block]];
  }

  void Insert(int index, Entry entry) {
    if (m_blocks.empty()) {
      m_blocks.emplace_back();
      m_starts.push_back(0);
    }
    const int block = index >= m_size ? int(m_blocks.size()) - 1 : BlockOf(index);
    std::vector<Entry> &entries = m_blocks[block];
    entries.insert(entries.begin() + (index - m_starts[block]), std::move(entry));
    for (size_t later = block + 1; later < m_starts.size(); ++later) ++m_starts[later];
    ++m_size;
    if (entries.size() > MaxBlock) Split(block);
  }

  std::vector<int> Rows() const {
    std::vector<int> all;
    all.reserve(m_size);
    for (const std::vector<Entry> &block : m_blocks) {
      for (const Entry &entry : block) all.push_back(entry.row);
    }
    return all;
  }

 private:
  static constexpr size_t MaxBlock = 1024;

  int BlockOf(int index) const {
    return int(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
  }

  void Split(int block) {
    std::vector<Entry> &entries = m_blocks[block];
    const size_t half = entries.size() / 2;
    std::vector<Entry> back(std::make_move_iterator(entries.begin() + half),
                            std::make_move_iterator(entries.end()));
    entries.resize(half);
    m_blocks.insert(m_blocks.begin() + block + 1, std::move(back));
    m_starts.insert(m_starts.begin() + block + 1, m_starts[block] + int(half));
  }

  std::vector<std::vector<Entry>> m_blocks;
  std::vector<int> m_starts;  // position of each block's first entry
  int m_size = 0;
};

// Inserts every row's key from the top, each at the place InsertPosition gives.
template <class Key, class Compare>
std::vector<int> InsertAll(const std::vector<Key> &keys, Compare compare) {
  RowSequence<Key> sequence;
  for (int row = 0; row < int(keys.size()); ++row) {
    const Key &x = keys[row];
    const int position = InsertPosition(sequence.Size(), [&](int i) {
      return compare(x, sequence.At(i - 1).key);
    });
    sequence.Insert(position - 1, {x, row});
  }
  return sequence.Rows();
}

// The same order found by runs of equal keys. InsertPosition learns of the keys already
// placed only whether each comes before, is equal to or comes after the new key, and in the
// sequence the equal ones stand together: where it puts the new key depends only on how many
// keys are placed, how many of them come before it and how many equal it. Those counts come
// from a tree over the distinct keys, the bisection runs on them without reading a key, and
// each distinct key keeps its own run of rows. Valid where "equal" is an equivalence the
// order agrees with (before, the same, after), which the caller makes sure of.
class EqualRuns {
 public:
  // sizes: how many rows each distinct key has, the keys in order.
  explicit EqualRuns(const std::vector<int> &sizes)
      : m_tree(sizes.size() + 1, 0), m_start(sizes.size() + 1, 0), m_filled(sizes.size(), 0) {
    for (size_t g = 0; g < sizes.size(); ++g) m_start[g + 1] = m_start[g] + sizes[g];
    m_rows.resize(size_t(m_start.back()));
    m_long.resize(sizes.size());
    for (size_t g = 0; g < sizes.size(); ++g) {
      if (sizes[g] > LongRun) m_long[g] = std::make_unique<RowSequence<Unit>>();
    }
  }

  // Places row, whose key is the group-th distinct key in order, as InsertPosition would.
  void Place(int group, int row) {
    const size_t g = size_t(group);
    const int before = CountBefore(group);
    const int first = before + 1;  // 1-based place of the run's first key
    const int last = before + m_filled[g];
    const int position =
        InsertPosition(m_placed, [&](int i) { return i < first ? 1 : (i > last ? -1 : 0); });
    const int at = position - first;
    if (m_long[g]) {
      m_long[g]->Insert(at, {Unit{}, row});
    } else {
      // A short run is its place in the rows, filled from its start.
      int *run = m_rows.data() + m_start[g];
      std::memmove(run + at + 1, run + at, size_t(m_filled[g] - at) * sizeof(int));
      run[at] = row;
    }
    ++m_filled[g];
    for (size_t i = g + 1; i < m_tree.size(); i += i & (~i + 1)) ++m_tree[i];
    ++m_placed;
  }

  std::vector<int> Rows() {
    for (size_t g = 0; g < m_long.size(); ++g) {
      if (!m_long[g]) continue;
      const std::vector<int> run = m_long[g]->Rows();
      std::copy(run.begin(), run.end(), m_rows.begin() + m_start[g]);
    }
    return std::move(m_rows);
  }

 private:
  struct Unit {};
  // A run longer than this takes its rows in blocks, so one that takes rows at its front or in
  // its middle does not move all of them each time.
  static constexpr int LongRun = 2048;

  // Keys placed in the groups before group (a Fenwick tree over the groups).
  int CountBefore(int group) const {
    int count = 0;
    for (size_t i = size_t(group); i > 0; i -= i & (~i + 1)) count += m_tree[i];
    return count;
  }

  std::vector<int> m_tree;
  std::vector<int> m_start;
  std::vector<int> m_filled;
  std::vector<int> m_rows;
  std::vector<std::unique_ptr<RowSequence<Unit>>> m_long;
  int m_placed = 0;
};

// Each row's group, the place of its key among the distinct keys in order, from the rows in
// the order of their keys (sorted) and same, which tells two neighbours' keys equal.
template <class Same>
std::vector<int> GroupsOf(const std::vector<int> &sorted, Same same, std::vector<int> *sizes) {
  std::vector<int> group(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || !same(sorted[i - 1], sorted[i])) sizes->push_back(0);
    ++sizes->back();
    group[size_t(sorted[i])] = int(sizes->size()) - 1;
  }
  return group;
}

std::vector<int> InsertByGroups(const std::vector<int> &group, const std::vector<int> &sizes) {
  EqualRuns runs(sizes);
  for (int row = 0; row < int(group.size()); ++row) runs.Place(group[size_t(row)], row);
  return runs.Rows();
}

// Number keys are "equal" within a tolerance, which chains: two keys within it of a third
// need not be within it of each other. Only when every two distinct values lie farther apart
// (and none is infinite) is it the plain equality the runs need; otherwise the sequence is
// built as it stands.
std::vector<int> NumberOrder(const std::vector<double> &keys) {
  if (!std::all_of(keys.begin(), keys.end(), [](double key) { return std::isfinite(key); })) {
    return InsertAll(keys, CompareNumberKeys);
  }
  std::vector<std::pair<double, int>> byValue(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) byValue[i] = {keys[i], int(i)};
  std::sort(byValue.begin(), byValue.end());
  bool plain = true;
  for (size_t i = 1; plain && i < byValue.size(); ++i) {
    plain = byValue[i - 1].first == byValue[i].first ||
            CompareNumberKeys(byValue[i - 1].first, byValue[i].first) < 0;
  }
  if (!plain) return InsertAll(keys, CompareNumberKeys);
  std::vector<int> sorted(keys.size());
  for (size_t i = 0; i < byValue.size(); ++i) sorted[i] = byValue[i].second;
  std::vector<int> sizes;
  const std::vector<int> group =
      GroupsOf(sorted, [&](int a, int b) { return keys[size_t(a)] == keys[size_t(b)]; }, &sizes);
  return InsertByGroups(group, sizes);
}

QByteArray EncodedKey(QStringEncoder &encoder, const QString &cell, bool caseSensitive) {
  QString text = TrimmedKeyText(cell);
  bool ascii = true;
  bool upper = false;
  // Read without writing first: a text with nothing to fold stays shared, not copied.
  for (const QChar c : std::as_const(text)) {
    const char16_t u = c.unicode();
    if (u >= 0x80) ascii = false;
    if (u >= u'A' && u <= u'Z') upper = true;
  }
  if (!caseSensitive && upper) {
    for (QChar &c : text) {
      const char16_t u = c.unicode();
      if (u >= u'A' && u <= u'Z') c = QChar(char16_t(u - u'A' + u'a'));
    }
  }
  // ASCII is the same in GB18030, so most barcodes and numbers skip the encoder.
  if (ascii) return text.toLatin1();
  if (!encoder.isValid()) return store::ToGb18030(text);
  return encoder.encode(text);
}

// A text key with its first eight bytes held in one number: most steps of the sort are
// settled by those, without reading the key's bytes from elsewhere in memory.
struct PrefixedTextKey {
  quint64 prefix = 0;
  QByteArray bytes;
};

PrefixedTextKey Prefixed(QByteArray bytes) {
  PrefixedTextKey key;
  const qsizetype head = std::min<qsizetype>(bytes.size(), 8);
  for (qsizetype i = 0; i < 8; ++i) {
    key.prefix = (key.prefix << 8) | (i < head ? quint64(static_cast<unsigned char>(bytes[i])) : 0);
  }
  key.bytes = std::move(bytes);
  return key;
}

}  // namespace

QString TrimmedKeyText(const QString &cell) {
  qsizetype first = 0;
  qsizetype last = cell.size();
  while (first < last && cell[first] == QLatin1Char(' ')) ++first;
  while (last > first && cell[last - 1] == QLatin1Char(' ')) --last;
  return cell.mid(first, last - first);
}

QByteArray TextSortKey(const QString &cell, bool caseSensitive) {
  QStringEncoder encoder("GB18030");
  return EncodedKey(encoder, cell, caseSensitive);
}

int CompareTextKeys(const QByteArray &a, const QByteArray &b) {
  const qsizetype common = std::min(a.size(), b.size());
  const int order = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), size_t(common));
  if (order != 0) return order;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

double NumberSortKey(const QString &cell) { return store::ReadDouble(TrimmedKeyText(cell)); }

int CompareNumberKeys(double a, double b) {
  if (std::abs(a - b) <= NumberTolerance) return 0;
  return a < b ? -1 : 1;
}

std::vector<int> SortedRowOrder(const QStringList &cells, SortKeyKind kind, bool caseSensitive) {
  if (kind == SortKeyKind::Number) {
    std::vector<double> keys;
    keys.reserve(cells.size());
    for (const QString &cell : cells) keys.push_back(NumberSortKey(cell));
    return NumberOrder(keys);
  }
  QStringEncoder encoder("GB18030");
  std::vector<PrefixedTextKey> keys;
  keys.reserve(cells.size());
  // Names and categories repeat over a long list: each distinct text is encoded once.
  QHash<QString, QByteArray> encoded;
  for (const QString &cell : cells) {
    auto found = encoded.constFind(cell);
    if (found == encoded.constEnd()) found = encoded.insert(cell, EncodedKey(encoder, cell, caseSensitive));
    keys.push_back(Prefixed(*found));
  }
  // Different first bytes order two keys as their whole bytes do (a shorter key's missing
  // bytes count as 0, below any byte that follows where it ends). Text keys are equal only
  // when their bytes are.
  const auto compare = [](const PrefixedTextKey &a, const PrefixedTextKey &b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    return CompareTextKeys(a.bytes, b.bytes);
  };
  std::vector<int> sorted(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) sorted[i] = int(i);
  std::sort(sorted.begin(), sorted.end(),
            [&](int a, int b) { return compare(keys[size_t(a)], keys[size_t(b)]) < 0; });
  std::vector<int> sizes;
  const std::vector<int> group = GroupsOf(
      sorted, [&](int a, int b) { return compare(keys[size_t(a)], keys[size_t(b)]) == 0; }, &sizes);
  return InsertByGroups(group, sizes);
}

namespace {

// A list read page by page: the sort reads the clicked column of every row from the source,
// orders those keys the same way, and the source gives its rows again in that order. The
// rows of such a list carry no item values, so the selected row is followed by its place.
void SortSourceByColumn(ui::ListView *list, int column, SortKeyKind kind, bool caseSensitive,
                        bool ascending) {
  ui::ListModel *model = list->Model();
  const int selected = list->CurrentRow();
  const QStringList keys = model->Source()->ColumnCells(column);
  std::vector<int> order = SortedRowOrder(keys, kind, caseSensitive);
  if (!ascending) std::reverse(order.begin(), order.end());
  int selectedAfter = -1;
  if (selected >= 0) {
    const auto found = std::find(order.begin(), order.end(), selected);
    if (found != order.end()) selectedAfter = int(found - order.begin());
  }
  model->ReorderSource(order);
  if (selectedAfter < 0) {
    list->SelectRow(-1);
    return;
  }
  while (model->RowCount() <= selectedAfter && model->canFetchMore({})) model->fetchMore({});
  list->SelectRow(selectedAfter);
}

}  // namespace

qint64 SortListByColumn(ui::ListView *list, int column, SortKeyKind kind, bool caseSensitive,
                        bool ascending) {
  QElapsedTimer timer;
  timer.start();
  ui::ListModel *model = list->Model();
  if (model->Source()) {
    SortSourceByColumn(list, column, kind, caseSensitive, ascending);
    return timer.elapsed();
  }
  const int count = model->RowCount();
  if (count == 0) return timer.elapsed();

  // The selection is found again by the item value travelling with its row; a row that
  // never had one gets 1, so it can be found at all.
  std::optional<qint64> selectionMark;
  const int selected = list->CurrentRow();
  if (selected >= 0) {
    if (model->ItemValue(selected) == 0) model->SetItemValue(selected, 1);
    selectionMark = model->ItemValue(selected);
  }

  const QList<QStringList> &rows = model->Rows();
  const QList<qint64> &values = model->ItemValues();
  QStringList keys;
  keys.reserve(count);
  for (const QStringList &row : rows) keys.append(row.value(column));
  std::vector<int> order = SortedRowOrder(keys, kind, caseSensitive);
  if (!ascending) std::reverse(order.begin(), order.end());

  QList<QStringList> sortedRows;
  QList<qint64> sortedValues;
  sortedRows.reserve(count);
  sortedValues.reserve(count);
  for (const int row : order) {
    sortedRows.append(rows[row]);
    sortedValues.append(values[row]);
  }
  model->SetRows(std::move(sortedRows), std::move(sortedValues));

  if (selectionMark) {
    const QList<qint64> &newValues = model->ItemValues();
    const qsizetype found = newValues.indexOf(*selectionMark);
    if (found >= 0) list->SelectRow(int(found));
  }
  return timer.elapsed();
}

void ConnectListSorting(ui::MainForm &form) {
  // Each list's page, and the list once that page is built. Columns from firstNumberColumn
  // on sort as numbers (-1: every column as text).
  struct PageList {
    int page;
    std::function<ui::ListView *()> list;
    int firstNumberColumn;
    bool caseSensitive;
  };
  const PageList lists[] = {
      {ui::InventoryPageIndex, [&form] { return form.inventory.stockList; }, 8, true},
      {ui::AdjustPageIndex, [&form] { return form.adjust.goodsList; }, 8, true},
      {ui::ReportPageIndex, [&form] { return form.reports.reportList; }, 7, true},
      {ui::GoodsPageIndex, [&form] { return form.goods.goodsList; }, -1, true},
      {ui::SplitPageIndex, [&form] { return form.split.goodsList; }, -1, false},
      {ui::MemberPageIndex, [&form] { return form.member.memberList; }, 4, true},
  };
  for (const PageList &sortable : lists) {
    ui::WhenBuilt(form.lazyPages, sortable.page, [sortable] {
      ui::ListView *list = sortable.list();
      QObject::connect(list, &ui::ListView::HeaderClicked, list, [sortable, list](int column) {
        const bool number =
            sortable.firstNumberColumn >= 0 && column >= sortable.firstNumberColumn;
        SortListByColumn(list, column, number ? SortKeyKind::Number : SortKeyKind::Text,
                         sortable.caseSensitive);
      });
    });
  }
  // The document list changes its columns with what it shows; the listing names its number
  // columns.
  ui::WhenBuilt(form.lazyPages, ui::DocumentPageIndex, [&form] {
    ui::ListView *documents = form.documents.documentList;
    QObject::connect(documents, &ui::ListView::HeaderClicked, documents, [documents](int column) {
      SortListByColumn(documents, column,
                       documents->Model()->IsNumberColumn(column) ? SortKeyKind::Number
                                                                  : SortKeyKind::Text);
    });
  });
}

}  // namespace app
