/*
 * Builds COPY rows in one growing buffer. Both Add methods call Separate first, which puts a tab
 * before each field except a row's first, and EndRow resets that.
 */
#include "store/copy_text.h"

namespace store {

void CopyText::Separate() {
  if (m_rowStarted) m_bytes.append('\t');
  m_rowStarted = true;
}

void CopyText::AddField(QByteArrayView utf8) {
  Separate();
  if (utf8.data() == nullptr) {
    m_bytes.append("\\N", 2);
    return;
  }
  // Most values need no escape: append them in one piece.
  qsizetype plainFrom = 0;
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    char escape = 0;
    switch (utf8[i]) {
      case '\\': escape = '\\'; break;
      case '\t': escape = 't'; break;
      case '\n': escape = 'n'; break;
      case '\r': escape = 'r'; break;
      default: continue;
    }
    // Writes the plain run before the special character, then its escape. For a, tab, b this
    // appends a, then \t, and b follows after the loop.
    m_bytes.append(utf8.sliced(plainFrom, i - plainFrom));
    m_bytes.append('\\');
    m_bytes.append(escape);
    plainFrom = i + 1;
  }
  m_bytes.append(utf8.sliced(plainFrom));
}

void CopyText::AddNumber(qint64 value) {
  Separate();
  m_bytes.append(QByteArray::number(value));
}

void CopyText::EndRow() {
  m_bytes.append('\n');
  m_rowStarted = false;
}

}  // namespace store
