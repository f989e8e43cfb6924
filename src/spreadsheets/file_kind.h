#pragma once

#include <QIODevice>

// What a file is by its first bytes, before any of it is unpacked.
namespace spreadsheets {

enum class FileKind {
  Zip,              // a zip archive, perhaps an .xlsx
  EncryptedOffice,  // an Office document sealed with a password (an OLE file holding it)
  OtherOffice,      // an OLE compound file of another kind: an old .xls, a .doc ...
  Other,
};

// Reads from the start of file, which must be open for reading.
FileKind SniffFileKind(QIODevice &file);

}  // namespace spreadsheets
