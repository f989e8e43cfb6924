#include "store/text_pool.h"

namespace store {

QString TextPool::Text(QByteArrayView utf8) {
  if (!utf8.data()) return QString();
  // Looked up through a view of the cell's bytes; only a new text keeps a copy of them.
  const QByteArray key = QByteArray::fromRawData(utf8.data(), utf8.size());
  const auto found = m_texts.constFind(key);
  if (found != m_texts.constEnd()) return *found;
  const QString text = QString::fromUtf8(utf8);
  m_texts.insert(QByteArray(utf8.data(), utf8.size()), text);
  return text;
}

}  // namespace store
