/*
 * Gathers every weighed goods with its name, price and unit and turns the list into the bytes of
 * an export file. ExportPluList runs the whole path: ReadPluList queries the catalogue and stock
 * tables, PluListBytes lays the entries out in the chosen format, and store::WriteExportFile puts
 * them on disk. Both formats are built from the same rows, so they differ only in titles,
 * separators and encoding.
 */
#include "masterdata/plu_list.h"

#include <QDir>

#include "reports/report_csv.h"
#include "store/exact_money.h"
#include "store/export_place.h"
#include "store/text_encoding.h"
#include "weighed/weighed_goods.h"

namespace masterdata {

namespace {

// The cell order here must match PluListTitles. Names are cleaned at this point, so both formats
// get them without control characters.
store::Rows ListRows(const QList<PluListEntry> &entries) {
  store::Rows rows;
  for (const PluListEntry &entry : entries) {
    rows.append({QString::number(entry.plu), PluListName(entry.name), entry.price, entry.unit});
  }
  return rows;
}

// Nothing is quoted here, so a line holds exactly four fields only because PluListName has already
// blanked tabs and line breaks. The last line ends with CR LF too.
QByteArray TextBytes(const store::Rows &rows) {
  QByteArray out;
  for (const store::Row &row : rows) {
    out += store::ToGb18030(row.join(QLatin1Char('\t')));
    out += "\r\n";
  }
  return out;
}

}  // namespace

QList<PluListEntry> ReadPluList(store::Database &db) {
  const QString catalogueName = QStringLiteral(
      "SELECT \"商品名称\" FROM \"商品基本信息\" WHERE \"商品条码\" = ?1 ORDER BY rowid LIMIT 1");
  const QString stockName = QStringLiteral(
      "SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1");
  const QString stockPrice =
      QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1");
  QList<PluListEntry> entries;
  for (const weighed::WeighedGoods &goods : weighed::AllWeighedGoods(db)) {
    PluListEntry entry{goods.plu, db.Scalar(catalogueName, {goods.barcode}), QString(),
                       weighed::UnitText(goods.unit)};
    // Reached both when the catalogue has no record for the barcode and when its first record has
    // a blank name.
    if (entry.name.isEmpty()) entry.name = db.Scalar(stockName, {goods.barcode});
    // Goods not yet taken into stock, or taken in unpriced, have no price to send.
    const QString price = db.Scalar(stockPrice, {goods.barcode}).trimmed();
    // A missing price stays an empty text instead of becoming 0.00, and ExportPluList counts those
    // empties. A stored 12.5 is read as 12500 thousandths and listed as 12.50.
    if (!price.isEmpty())
      entry.price = store::CentsTextOfThousandths(store::ReadThousandths(price));
    entries.append(entry);
  }
  return entries;
}

QStringList PluListTitles() {
  return {QStringLiteral("PLU"), QStringLiteral("商品名称"), QStringLiteral("单价"),
          QStringLiteral("单位")};
}

QString PluListName(const QString &name) {
  QString field = name;
  for (QChar &c : field) {
    // The line and paragraph separators U+2028 and U+2029 have Unicode categories of their own, so
    // the control test alone would let them through. Replacement is one for one: CR LF becomes two
    // blanks.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator) {
      c = QLatin1Char(' ');
    }
  }
  return field;
}

QByteArray PluListBytes(const QList<PluListEntry> &entries, PluListFormat format) {
  const store::Rows rows = ListRows(entries);
  if (format == PluListFormat::Csv) return reports::CsvBytes(PluListTitles(), rows);
  return TextBytes(rows);
}

QString ExportPluList(const store::Shop &shop, const QString &path, PluListFormat format) {
  const QList<PluListEntry> entries = ReadPluList(shop.db);
  // Returns before path is touched, so a file already there keeps its content when there is
  // nothing to export.
  if (entries.isEmpty()) return QStringLiteral("错误：还没有计重商品，没有可导出的PLU。");
  const QString reason = store::WriteExportFile(shop, path, PluListBytes(entries, format));
  if (!reason.isEmpty()) return QStringLiteral("错误：") + reason;
  // Goods without a price are still written; they only lengthen the success notice.
  qsizetype unpriced = 0;
  for (const PluListEntry &entry : entries) unpriced += entry.price.isEmpty() ? 1 : 0;
  QString notice = QStringLiteral("提示：已导出 %1 种计重商品的PLU到 %2")
                       .arg(entries.size())
                       .arg(QDir::toNativeSeparators(path));
  if (unpriced > 0) {
    notice += QStringLiteral("；其中 %1 种尚无售价，单价空着，请先进货定价后再导出").arg(unpriced);
  }
  return notice + QStringLiteral("。");
}

}  // namespace masterdata
