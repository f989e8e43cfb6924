#pragma once

#include <QString>

// Every way reading a spreadsheet file can fail, and the one sentence the shop reads for it.
namespace spreadsheets {

enum class ReadFault {
  CannotOpen,    // detail: the system's reason
  FileTooLarge,  // detail: the file's size in bytes
  PasswordProtected,
  OldOfficeFile,
  NotSpreadsheet,
  NotWorkbook,
  BinaryWorkbook,
  Damaged,  // detail: the part and line, when known
  NoWorksheet,
  UnpacksTooLarge,   // detail: the limit in bytes
  TooManyCells,      // detail: the limit
  UncachedFormula,   // detail: the cell (B7)
  BadCellReference,  // detail: the reference as written
};

// "错误：…", naming the file by its name alone.
QString ReadFaultMessage(ReadFault fault, const QString &path, const QString &detail = QString());

}  // namespace spreadsheets
