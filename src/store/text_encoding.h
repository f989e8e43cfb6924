#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The shop's files (config.ini, 备忘录.txt) and every byte count the program makes (memo
// wrapping, half-width folding) use the Chinese code page GB18030; inside, texts are QString.
namespace store {

QByteArray ToGb18030(const QString &text);
QString FromGb18030(const QByteArray &bytes);
// A text file written by another program: UTF-8 when it decodes cleanly (a byte order mark
// is dropped), else GB18030, the code page of Chinese Windows.
QString FromUtf8OrGb18030(const QByteArray &bytes);
// Length of the text in GB18030 bytes: a Chinese character counts two.
int Gb18030Length(const QString &text);
// True when every byte is below 0x80: the text is the same in ASCII, GB18030 and UTF-8.
bool IsAscii(QByteArrayView bytes);

}  // namespace store
