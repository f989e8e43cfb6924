#pragma once

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// Packages put together part by part, for what no writer library makes on purpose: a formula
// without its value, a strict namespace, a hidden first sheet, a damaged part.

using Parts = QList<QPair<QString, QByteArray>>;

// Writes the parts into a new zip at path (deflated, in the order given).
inline void WritePackage(const QString &path, const Parts &parts) {
  QFile::remove(path);
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) qFatal("zip_open failed: %d", error);
  for (const auto &[name, bytes] : parts) {
    // libzip reads the buffer when the archive is closed: keep a copy alive until then.
    void *copy = malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
    memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_source_t *source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
    if (zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
      qFatal("zip_file_add failed: %s", zip_strerror(archive));
    }
  }
  if (zip_close(archive) != 0) qFatal("zip_close failed: %s", zip_strerror(archive));
}

// The text of one part of the package at path ("(none)" when it has none).
inline QByteArray PartOf(const QString &path, const QString &name) {
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (archive == nullptr) return "(no zip)";
  QByteArray bytes("(none)");
  zip_stat_t stat;
  if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) == 0) {
    zip_file_t *file = zip_fopen(archive, name.toUtf8().constData(), 0);
    bytes = QByteArray(qsizetype(stat.size), Qt::Uninitialized);
    if (zip_fread(file, bytes.data(), stat.size) != zip_int64_t(stat.size)) bytes = "(unreadable)";
    zip_fclose(file);
  }
  zip_discard(archive);
  return bytes;
}

inline const QByteArray MainNamespace =
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

inline QByteArray PackageRelationships(const QByteArray &workbook = "xl/workbook.xml") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"" +
         workbook + "\"/></Relationships>";
}

// A workbook listing the sheets given as (name, relationship id, state) in that order.
inline QByteArray WorkbookXml(const QList<QStringList> &sheets, const QByteArray &properties = "") {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + MainNamespace + ">" +
                   properties + "<sheets>";
  int id = 1;
  for (const QStringList &sheet : sheets) {
    xml += "<sheet name=\"" + sheet.value(0).toUtf8() + "\" sheetId=\"" + QByteArray::number(id++) +
           "\" r:id=\"" + sheet.value(1).toUtf8() + "\"";
    if (!sheet.value(2).isEmpty()) xml += " state=\"" + sheet.value(2).toUtf8() + "\"";
    xml += "/>";
  }
  return xml + "</sheets></workbook>";
}

// Relationships of the workbook: (id, type's last word, target).
inline QByteArray WorkbookRelationships(const QList<QStringList> &relationships) {
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships\">";
  for (const QStringList &r : relationships) {
    xml += "<Relationship Id=\"" + r[0].toUtf8() +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           r[1].toUtf8() + "\" Target=\"" + r[2].toUtf8() + "\"/>";
  }
  return xml + "</Relationships>";
}

inline QByteArray SheetXml(const QByteArray &sheetData) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + MainNamespace + "><sheetData>" +
         sheetData + "</sheetData></worksheet>";
}

// A whole package of one sheet with the given cells, shared strings and styles (empty: none).
inline Parts OneSheetPackage(const QByteArray &sheetData, const QByteArray &sharedStrings = "",
                             const QByteArray &styles = "", const QByteArray &properties = "") {
  QList<QStringList> relationships = {{"rId1", "worksheet", "worksheets/sheet1.xml"}};
  if (!sharedStrings.isEmpty())
    relationships.append({"rId2", "sharedStrings", "sharedStrings.xml"});
  if (!styles.isEmpty()) relationships.append({"rId3", "styles", "styles.xml"});
  Parts parts = {{"_rels/.rels", PackageRelationships()},
                 {"xl/workbook.xml", WorkbookXml({{"Sheet1", "rId1"}}, properties)},
                 {"xl/_rels/workbook.xml.rels", WorkbookRelationships(relationships)},
                 {"xl/worksheets/sheet1.xml", SheetXml(sheetData)}};
  if (!sharedStrings.isEmpty()) {
    parts.append({"xl/sharedStrings.xml",
                  "<?xml version=\"1.0\"?><sst " + MainNamespace + ">" + sharedStrings + "</sst>"});
  }
  if (!styles.isEmpty()) {
    parts.append({"xl/styles.xml", "<?xml version=\"1.0\"?><styleSheet " + MainNamespace + ">" +
                                       styles + "</styleSheet>"});
  }
  return parts;
}
