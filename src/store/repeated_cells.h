#pragma once

#include <QString>
#include <string>
#include <vector>

#include "store/database.h"

namespace store {

// Turns the cells of a walk into texts, giving a column the very text of the row before when
// its bytes repeat (an operator, a count, an empty discount): a long listing then holds one
// shared copy of each run instead of a copy per row.
class RepeatedCells {
 public:
  // As Cells::Text.
  QString Text(const Cells &cells, int column);
  // The same for a cell's UTF-8 bytes already read (no data() for a NULL cell).
  QString Text(QByteArrayView bytes, int column);

 private:
  struct Last {
    std::string bytes;
    QString text;
    bool set = false;
  };
  std::vector<Last> m_last;
};

}  // namespace store
