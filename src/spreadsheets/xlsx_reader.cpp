/*
 * Takes a path through a chain of steps, any of which can end the read with a Fault: a look at the
 * file itself, opening the archive, finding its parts, loading shared strings and styles, and last
 * the sheet, whose cells need both tables. ReadRows runs the chain in that order. ReadXlsx turns a
 * Fault into the caller's message, or hands back the rows.
 */
#include "spreadsheets/xlsx_reader.h"

#include <QFile>
#include <QFileInfo>

#include "spreadsheets/file_kind.h"
#include "spreadsheets/package_parts.h"
#include "spreadsheets/read_faults.h"
#include "spreadsheets/sheet_cells.h"
#include "spreadsheets/zip_parts.h"

namespace spreadsheets {

namespace {

// Why the file at path cannot be an .xlsx at all, judged by its size and first bytes.
Failure FileFault(const QString &path) {
  const QFileInfo info(path);
  // A missing file and a folder are told apart before opening, so each gets its own reason instead
  // of the system's.
  if (!info.exists()) return Fault{ReadFault::CannotOpen, QStringLiteral("文件不存在")};
  if (info.isDir()) return Fault{ReadFault::CannotOpen, QStringLiteral("这是一个文件夹")};
  // A file of exactly the limit still passes.
  if (info.size() > MaxSpreadsheetBytes) {
    return Fault{ReadFault::FileTooLarge, QString::number(info.size())};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Fault{ReadFault::CannotOpen, file.errorString()};
  switch (SniffFileKind(file)) {
    case FileKind::Zip:
      return std::nullopt;
    case FileKind::EncryptedOffice:
      return Fault{ReadFault::PasswordProtected, QString()};
    case FileKind::OtherOffice:
      return Fault{ReadFault::OldOfficeFile, QString()};
    case FileKind::Other:
      break;
  }
  return Fault{ReadFault::NotSpreadsheet, QString()};
}

Failure ReadRows(const QString &path, const XlsxReadLimits &limits, SheetRows *sheet) {
  if (Failure failed = FileFault(path)) return failed;
  int zipError = 0;
  const std::unique_ptr<ZipParts> parts = ZipParts::Open(path, limits.unpackedBytes, &zipError);
  // It began like a zip, so an archive that does not open is a damaged one.
  if (!parts) return Fault{ReadFault::Damaged, QString()};

  WorkbookParts workbook;
  if (Failure failed = FindWorkbookParts(*parts, limits.unpackedBytes, &workbook)) return failed;
  QStringList sharedStrings;
  // Without this part the list stays empty, and a cell that points into it is then refused as
  // damaged.
  if (!workbook.sharedStrings.isEmpty()) {
    if (Failure failed = ReadSharedStrings(*parts, workbook.sharedStrings, limits.unpackedBytes,
                                           &sharedStrings)) {
      return failed;
    }
  }
  QList<NumberKind> styleKinds;
  // Without styles no index finds a kind, so date serials show as plain numbers.
  if (!workbook.styles.isEmpty()) {
    if (Failure failed =
            ReadStyleKinds(*parts, workbook.styles, limits.unpackedBytes, &styleKinds)) {
      return failed;
    }
  }
  // This holds references to the two local lists, which must live until ReadSheetRows returns.
  const SheetSources sources{sharedStrings, styleKinds, workbook.dates1904, limits.cells,
                             limits.unpackedBytes};
  return ReadSheetRows(*parts, workbook.sheet, sources, &sheet->rows, &sheet->firstFormulaCell);
}

}  // namespace

std::optional<SheetRows> ReadXlsx(const QString &path, QString *error) {
  return ReadXlsx(path, error, XlsxReadLimits());
}

std::optional<SheetRows> ReadXlsx(const QString &path, QString *error,
                                  const XlsxReadLimits &limits) {
  SheetRows sheet;
  if (const Failure failed = ReadRows(path, limits, &sheet)) {
    if (error != nullptr) *error = ReadFaultMessage(failed->kind, path, failed->detail);
    // Rows read before the failure are dropped with the local sheet, so callers never get a
    // partial result.
    return std::nullopt;
  }
  // Clears a message left by an earlier call that used the same string.
  if (error != nullptr) error->clear();
  return sheet;
}

}  // namespace spreadsheets
