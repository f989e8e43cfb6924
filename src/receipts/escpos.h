#pragma once

#include <QByteArray>
#include <QStringList>

// The bytes a thermal (ESC/POS) printer takes: text in GB18030, the Chinese character mode,
// the cash drawer pulse and the paper cut.
namespace receipts {

// ESC @ resets the printer, FS & selects Chinese characters, each line ends with LF; then
// the drawer kick (ESC p 0) when asked, paper fed past the cutter and cut (GS V 66 0).
QByteArray EscPosDocument(const QStringList &lines, bool openDrawer);

// Real-time status requests (DLE EOT n) and how to read the printer's one-byte answer.
inline const QByteArray PrinterStatusRequest("\x10\x04\x01", 3);
inline const QByteArray PaperStatusRequest("\x10\x04\x04", 3);
// Bits 5 and 6 of the paper sensor status: the roll has run out.
inline bool PaperOut(char status) { return (static_cast<unsigned char>(status) & 0x60) == 0x60; }

inline const QByteArray DrawerKick("\x1b\x70\x00\x19\xfa", 5);
inline const QByteArray PaperCut("\x1d\x56\x42\x00", 4);

}  // namespace receipts
