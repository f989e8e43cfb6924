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

// Every line is checked before anything is written. The records are then written in short
// transactions into a loading table of the import's own and added to the library in one step
// at the end, so other tills never wait on a long import and a failed one leaves the library
// as it was. Runs on whatever thread owns db (the panel uses a worker with its own connection).
// progress(records written, records in the file) is called after each batch.
LibraryImportResult ImportBarcodeCsv(Database &db, const QString &path,
                                     const std::function<void(qint64, qint64)> &progress = {});

}  // namespace store
