#pragma once

#include <QString>
#include <QStringList>

namespace returns {

// The goods of a sale line as the sale stored them, and as a return copies them.
struct LineGoods {
  QString category;
  QString brand;
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString mainParameter;
  QString parameter;
  QString price;  // 单价

  // The nine cells from first on, in the order above (as the line tables hold them).
  void Read(const QStringList &row, int first) {
    category = row.at(first);
    brand = row.at(first + 1);
    barcode = row.at(first + 2);
    name = row.at(first + 3);
    unit = row.at(first + 4);
    packingSize = row.at(first + 5);
    mainParameter = row.at(first + 6);
    parameter = row.at(first + 7);
    price = row.at(first + 8);
  }
};

}  // namespace returns
