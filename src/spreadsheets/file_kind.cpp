#include "spreadsheets/file_kind.h"

#include <QByteArray>

namespace spreadsheets {

namespace {

const QByteArray OleSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// A password-protected workbook is an OLE file whose directory names this stream (in UTF-16,
// ended by a zero character); the workbook itself is inside it, encrypted.
QByteArray EncryptedStreamName() {
  const QString name = QStringLiteral("EncryptedPackage");
  QByteArray utf16;
  for (QChar c : name) {
    utf16.append(static_cast<char>(c.unicode() & 0xFF));
    utf16.append(static_cast<char>(c.unicode() >> 8));
  }
  utf16.append(2, '\0');
  return utf16;
}

bool HoldsEncryptedPackage(QIODevice &file) {
  const QByteArray name = EncryptedStreamName();
  // The directory may lie anywhere in the file; read it in blocks that overlap by the
  // name's length so a name across two blocks is still found.
  constexpr qint64 Block = 1024 * 1024;
  QByteArray carry;
  file.seek(0);
  while (!file.atEnd()) {
    const QByteArray block = file.read(Block);
    if (block.isEmpty()) break;
    const QByteArray window = carry + block;
    if (window.contains(name)) return true;
    carry = window.right(name.size() - 1);
  }
  return false;
}

}  // namespace

FileKind SniffFileKind(QIODevice &file) {
  file.seek(0);
  const QByteArray head = file.read(8);
  if (head == OleSignature) {
    return HoldsEncryptedPackage(file) ? FileKind::EncryptedOffice : FileKind::OtherOffice;
  }
  // A local file header, or the end record alone of an empty archive.
  if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) return FileKind::Zip;
  return FileKind::Other;
}

}  // namespace spreadsheets
