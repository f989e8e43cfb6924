#include "store/ini_file.h"

#include <QFile>
#include <QSaveFile>
// Texts reach SimpleIni as UTF-8 bytes; ICU is the converter Debian builds it with.
#define SI_CONVERT_ICU
#include <SimpleIni.h>
#include <string>

#include "store/text_encoding.h"

namespace store {

namespace {

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

void LoadIni(const QString &path, CSimpleIniA &ini) {
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray bytes = file.readAll();
  // A file saved as UTF-8 with a byte order mark is read as UTF-8, anything else as GB18030.
  QString text = bytes.startsWith(Utf8ByteOrderMark) ? QString::fromUtf8(bytes.mid(3))
                                                   : FromGb18030(bytes);
  const QByteArray utf8 = text.toUtf8();
  if (ini.LoadData(utf8.constData(), utf8.size()) < 0) ini.Reset();
}

}  // namespace

QString ReadIni(const QString &path, const QString &section, const QString &key,
                const QString &defaultValue) {
  CSimpleIniA ini;
  LoadIni(path, ini);
  const QByteArray s = section.toUtf8();
  const QByteArray k = key.toUtf8();
  const char *value = ini.GetValue(s.constData(), k.constData(), nullptr);
  if (value == nullptr) return defaultValue;
  return QString::fromUtf8(value);
}

bool WriteIni(const QString &path, const QString &section, const QString &key,
              const QString &value) {
  return WriteIniValues(path, section, {{key, value}});
}

bool WriteIniValues(const QString &path, const QString &section,
                    const QList<QPair<QString, QString>> &values) {
  CSimpleIniA ini;
  LoadIni(path, ini);
  const QByteArray s = section.toUtf8();
  for (const auto &[key, value] : values) {
    const QByteArray k = key.toUtf8();
    // A value spread over several lines would not read back; keep it on one.
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray v = oneLine.toUtf8();
    if (ini.SetValue(s.constData(), k.constData(), v.constData()) < 0) return false;
  }
  std::string out;
  if (ini.Save(out) < 0) return false;
  QByteArray bytes = ToGb18030(QString::fromUtf8(out.data(), qsizetype(out.size())));
  // Text that begins with 锘 is, in GB18030, the bytes of a UTF-8 byte order mark: the file
  // would be read back as UTF-8. A blank first line keeps it GB18030 to every reader.
  if (bytes.startsWith(Utf8ByteOrderMark)) bytes.prepend("\r\n");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

}  // namespace store
