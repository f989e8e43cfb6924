/*
 * Walks one year's purchase or sale table, adds the amount of each row in the period to the group
 * its supplier or category names, then takes the period's returns off those groups. The rest needs
 * no database: it turns finished groups into slices, and gives the title, colours, legend lines
 * and status text. Groups keep the order of their first row, and the slices follow it, so a change
 * of order in the walk also changes which colour a group gets. Money is summed in store::MoneySum
 * and handed on as a double once a sum is complete.
 */
#include "charts/pie_chart.h"

#include <QHash>
#include <algorithm>
#include <array>

#include "charts/return_pie_groups.h"
#include "charts/supplier_return_pie_groups.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/text_encoding.h"
#include "store/value_text.h"

namespace charts {

namespace {

// A document number begins with its year, month and day.
bool NumberInPeriod(const QString &number, TimeSpan span, const QDate &date) {
  // The parts sit at fixed places: in 20240315 the year is characters 0 to 3, the month 4 and 5,
  // the day 6 and 7.
  if (store::ReadInteger(number.left(4)) != date.year()) return false;
  if (span == TimeSpan::Year) return true;
  if (store::ReadInteger(number.mid(4, 2)) != date.month()) return false;
  return span == TimeSpan::Month || store::ReadInteger(number.mid(6, 2)) == date.day();
}

// The same rule on a stored cell: a plain ASCII number (every number this program writes)
// is read in place, anything else through its text.
bool NumberInPeriod(const store::Cells &cells, int column, TimeSpan span, const QDate &date) {
  const QByteArrayView number = cells.Utf8(column);
  // Byte and character positions agree only in ASCII. A Chinese character takes three bytes in
  // UTF-8, so cutting at bytes 4 and 6 could split one.
  if (!store::IsAscii(number)) return NumberInPeriod(cells.Text(column), span, date);
  if (store::ReadIntegerUtf8(store::MidBytes(number, 0, 4)) != date.year()) return false;
  if (span == TimeSpan::Year) return true;
  if (store::ReadIntegerUtf8(store::MidBytes(number, 4, 2)) != date.month()) return false;
  return span == TimeSpan::Month ||
         store::ReadIntegerUtf8(store::MidBytes(number, 6, 2)) == date.day();
}

// Where one pie type finds its rows: the year table's suffix and the three columns the walk
// selects, in the order date, group, amount, which are cells 0, 1 and 2 of a row.
struct PieSource {
  QString suffix;
  QString dateColumn;
  QString groupColumn;
  QString amountColumn;
};

PieSource SourceOf(PieChartType type) {
  switch (type) {
    case PieChartType::SupplierPurchases:
      return {store::PurchasesSuffix, QStringLiteral("录入时间"), QStringLiteral("供货商"),
              QStringLiteral("总金额")};
    case PieChartType::CategorySales:
      return {store::SaleLinesSuffix, QStringLiteral("单号"), QStringLiteral("商品类别"),
              QStringLiteral("单项合计")};
    // Category purchases leave the switch for the return below it, which also gives the function a
    // result after the last case.
    case PieChartType::CategoryPurchases:
      break;
  }
  return {store::PurchaseLinesSuffix, QStringLiteral("自动单号"), QStringLiteral("商品类别"),
          QStringLiteral("小计")};
}

}  // namespace

QList<PieGroup> CollectPieGroups(store::Database &db, PieChartType type, TimeSpan span,
                                 const QDate &date) {
  const PieSource source = SourceOf(type);
  const QString table = store::YearTableName(date.year(), source.suffix);
  QList<QString> names;
  QList<store::MoneySum> sums;
  QHash<QString, qsizetype> indexOf;
  // The rowid order makes "first met" mean first in the table; without it the order of the groups,
  // and with it their colours, would not be fixed.
  db.EachCells(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY rowid")
                   .arg(store::Quoted(source.dateColumn), store::Quoted(source.groupColumn),
                        store::Quoted(source.amountColumn), store::Quoted(table)),
               {}, [&](const store::Cells &row) {
            // Purchase headers are dated by a time text, which has to be parsed; the line tables
            // are dated by the document number, whose leading digits are enough.
            const bool selected = type == PieChartType::SupplierPurchases
                                      ? InPeriod(store::ReadDateTime(row.Text(0)), span, date)
                                      : NumberInPeriod(row, 0, span, date);
            if (!selected) return true;
            const double amount = store::ReadDoubleUtf8(row.Utf8(2));
            const QString group = row.Text(1);
            auto found = indexOf.constFind(group);
            // The index maps a name to its place in both names and sums. The place is names.size()
            // before the append, so the two lists must grow together.
            if (found == indexOf.constEnd()) {
              found = indexOf.insert(group, names.size());
              names.append(group);
              sums.append(store::MoneySum());
            }
            sums[*found].Add(amount);
            return true;
          });
  QList<PieGroup> groups;
  groups.reserve(names.size());
  for (qsizetype i = 0; i < names.size(); ++i) groups.append({names[i], sums[i].Value()});
  // One subtraction applies to each pie: customer returns for category sales here, supplier
  // returns for the purchase pies in the next call, which leaves category sales alone. Both come
  // after the walk, so names known only from returns land behind the walked ones.
  if (type == PieChartType::CategorySales) SubtractReturnedCategorySales(db, span, date, groups);
  SubtractSupplierReturns(db, type, span, date, groups);
  return groups;
}

QString PieChartTitle(PieChartType type, TimeSpan span, const QDate &date) {
  QString subject;
  switch (type) {
    case PieChartType::SupplierPurchases:
      subject = QStringLiteral("所有供货商供货总额占比图");
      break;
    case PieChartType::CategorySales:
      subject = QStringLiteral("所有品类销售总额占比图");
      break;
    case PieChartType::CategoryPurchases:
      subject = QStringLiteral("所有品类进货总额占比图");
      break;
  }
  return PeriodTitleStem(span, date) + subject;
}

// Adding 16 after the first modulo keeps the index within 0 to 15 for a negative number too: 1
// gives index 1, 16 gives index 0, and -1 gives 15.
Rgb PieSliceColour(int sliceNumber) {
  static constexpr std::array<Rgb, 16> colours = {{{128, 0, 0},
                                                   {255, 0, 0},
                                                   {255, 0, 255},
                                                   {255, 168, 255},
                                                   {255, 128, 0},
                                                   {255, 255, 0},
                                                   {192, 96, 0},
                                                   {0, 224, 128},
                                                   {0, 255, 0},
                                                   {128, 160, 128},
                                                   {0, 96, 192},
                                                   {0, 0, 128},
                                                   {0, 0, 255},
                                                   {88, 48, 224},
                                                   {144, 0, 255},
                                                   {128, 0, 128}}};
  // Colour number (i mod 16) + 1, counted from 1.
  return colours[static_cast<std::size_t>(((sliceNumber % 16) + 16) % 16)];
}

QString PieStatusText(PieChartType type, const QList<double> &groupAmounts) {
  store::MoneySum total;
  for (const double amount : groupAmounts) total.Add(amount);
  const bool suppliers = type == PieChartType::SupplierPurchases;
  const bool sales = type == PieChartType::CategorySales;
  return QStringLiteral("提示：共") + store::IntegerText(groupAmounts.size()) +
         (suppliers ? QStringLiteral("家供货商；") : QStringLiteral("个品类；")) +
         (sales ? QStringLiteral("销售") : QStringLiteral("进货")) + QStringLiteral("金额总计") +
         store::MoneyText(total.Value()) + QStringLiteral("元。");
}

QList<PieSlice> PieSlices(const QList<PieGroup> &groups) {
  store::MoneySum sum;
  for (const PieGroup &group : groups) sum.Add(group.amount);
  const double total = sum.Value();
  QList<PieSlice> slices;
  // Dividing by a total of 0, or by a negative one, would give meaningless shares, so the slices
  // leave here with labelled still at its default of true.
  if (total <= 0) {
    for (const PieGroup &group : groups) slices.append({group.name, group.amount});
    return slices;
  }
  // A group that returns made negative has a negative share and so counts as small: -20 in a total
  // of 1000 is -2%, below the 1% limit.
  auto small = [total](const PieGroup &group) { return group.amount / total < PieGatherShare; };
  // With groups of 900, 92, 5 and 3 the total is 1000, so 5 and 3 are small and become one slice
  // of 8 that holds two groups. With only one small group nothing is gathered.
  const bool gather = std::count_if(groups.cbegin(), groups.cend(), small) >= 2;
  // The group count starts at 0 instead of the struct's default of 1, because each gathered group
  // adds itself.
  PieSlice other{PieOtherName, 0, 0, true};
  store::MoneySum otherSum;
  for (const PieGroup &group : groups) {
    if (gather && small(group)) {
      otherSum.Add(group.amount);
      ++other.groups;
      continue;
    }
    slices.append({group.name, group.amount});
  }
  if (gather) {
    other.amount = otherSum.Value();
    slices.append(other);
  }
  // Labels are decided after gathering, as the gathered slice can be large enough although its
  // groups are not: four groups of 0.9% make 3.6%, which passes the 3% limit.
  for (PieSlice &slice : slices) slice.labelled = slice.amount / total >= PieLabelShare;
  return slices;
}

// The share is a fraction of 1, so 0.125 is written as 12.5%. A group without a name shows as （空）
// here, while the slice itself keeps its empty name.
QString PieLegendText(const PieSlice &slice, double share) {
  QString name = slice.name.isEmpty() ? QStringLiteral("（空）") : slice.name;
  if (slice.gathered) name += QStringLiteral("（共") + store::IntegerText(slice.groups) + QStringLiteral("项）");
  return name + QStringLiteral("：") + store::MoneyText(slice.amount) + QStringLiteral("元（") +
         QString::number(share * 100.0, 'f', 1) + QStringLiteral("%）");
}

}  // namespace charts
