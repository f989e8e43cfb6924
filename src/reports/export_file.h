#pragma once

#include <QString>

#include "spreadsheets/sheet_table.h"
#include "store/shop.h"

// Every list the program exports goes through here: one table, written as CSV or as an .xlsx
// workbook by the name the user gave the file.
namespace reports {

// True for a name ending in .xlsx (in any case): the workbook; anything else is CSV.
bool IsXlsxPath(const QString &path);

// Writes table to path whole or not at all (a file already there is replaced only on
// success), never over one of the shop's own files (store::ExportPlaceRefusal). The empty
// text on success, else the reason (a sentence to put after "错误：").
QString WriteTableFile(const store::Shop &shop, const QString &path,
                       const spreadsheets::SheetTable &table);

}  // namespace reports
