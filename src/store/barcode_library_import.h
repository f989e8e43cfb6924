#pragma once

#include <QString>
#include <functional>

#include "store/database.h"

// Bringing a barcode library into 商品基本信息2 from a CSV file: one record per line with
// barcode, name, unit, packing size and maker (commas; double quotes around a field that
// holds a comma or a quote). A first line starting with "条码" is a header. The file may be
// UTF-8 or GB18030.
namespace store {

struct LibraryImportResult {
  qint64 imported = 0;
  QString error;  // "" or the status-bar error; nothing is written then
};

// The table when missing: a leading sequence column, then the five texts.
void EnsureBarcodeLibraryTable(Database &db);

// progress(lines read, bytes read, bytes in the file) is called now and then.
LibraryImportResult ImportBarcodeCsv(
    Database &db, const QString &path,
    const std::function<void(qint64, qint64, qint64)> &progress = {});

}  // namespace store
