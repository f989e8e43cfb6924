#include "receipts/escpos.h"

#include "store/text_encoding.h"

namespace receipts {

QByteArray EscPosDocument(const QStringList &lines, bool openDrawer) {
  QByteArray bytes("\x1b\x40\x1c\x26", 4);
  for (const QString &line : lines) {
    bytes += store::ToGb18030(line);
    bytes += '\n';
  }
  if (openDrawer) bytes += DrawerKick;
  bytes += QByteArray("\x1b\x64\x04", 3);  // four lines of paper past the cutter
  bytes += PaperCut;
  return bytes;
}

}  // namespace receipts
