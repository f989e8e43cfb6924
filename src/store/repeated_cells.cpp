/*
 * Gives back a column's previous QString while its bytes repeat; Qt's implicit sharing lets such
 * copies share one buffer.
 */
#include "store/repeated_cells.h"

namespace store {

QString RepeatedCells::Text(const Cells &cells, int column) {
  if (column < 0) return cells.Text(column);
  return Text(cells.Utf8(column), column);
}

QString RepeatedCells::Text(QByteArrayView bytes, int column) {
  if (!bytes.data() || column < 0) return QString();
  if (size_t(column) >= m_last.size()) m_last.resize(size_t(column) + 1);
  Last &last = m_last[size_t(column)];
  const std::string_view now(bytes.data(), size_t(bytes.size()));
  // Without set, an empty first cell would match the fresh bytes and yield a null text.
  if (last.set && now == last.bytes) return last.text;
  last.bytes.assign(now);
  last.text = QString::fromUtf8(bytes);
  last.set = true;
  return last.text;
}

}  // namespace store
