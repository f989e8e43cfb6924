#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Rows in the text form of PostgreSQL's COPY ... FROM STDIN: fields separated by tabs, one
// row per line, NULL as \N, and a backslash, tab, newline or carriage return inside a value
// written as an escape, so no value can end its field or row early.
namespace store {

class CopyText {
 public:
  // A view without data (as Cells::Utf8 gives for NULL) is written as NULL; an empty view
  // with data is the empty text.
  void AddField(QByteArrayView utf8);
  void AddNumber(qint64 value);
  void EndRow();

  const QByteArray &Bytes() const { return m_bytes; }
  qsizetype Size() const { return m_bytes.size(); }
  void Clear() { m_bytes.clear(); m_rowStarted = false; }

 private:
  void Separate();
  QByteArray m_bytes;
  bool m_rowStarted = false;
};

}  // namespace store
