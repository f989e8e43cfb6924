/*
 * Builds the member report from two sources: the sales figures per card, which give the rows and
 * the points issued, and the yearly member record tables, which give top-ups, stored value spent
 * and points redeemed. Names are looked up last, with one query per row. The other functions turn
 * the result into column titles, row cells and a totals line; titles and cells have to keep the
 * same five-column order. Money is added up as integer thousandths and becomes a double in yuan
 * only when it is put into the report.
 */
#include "members/member_report.h"

#include "figures/member_figures.h"
#include "members/member_records.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace members {

namespace {

bool InPeriod(const QString &timeText, const QDate &first, const QDate &last) {
  // The time of day is dropped, so a record from late on the last day still counts.
  const QDate day = store::ReadDateTime(timeText).date();
  return day >= first && day <= last;
}

}  // namespace

MemberReport MakeMemberReport(store::Database &db, const QDate &first, const QDate &last) {
  MemberReport report;
  // Purchases net of returns, as the shop's sales figures count them.
  for (const figures::MemberFigures &f : figures::ReadMemberFigures(db, first, last)) {
    report.members.append({f.card, QString(), f.saleCount, double(f.Sales()) / 1000.0,
                           f.NetPoints()});
    report.pointsIssued += f.NetPoints();
  }
  qint64 topUps = 0;
  qint64 spent = 0;
  // Each year's table is walked whole and InPeriod drops what lies outside: 20 December to 10
  // January reads two tables.
  for (int year = first.year(); year <= last.year(); ++year) {
    const QString records = store::Quoted(store::YearTableName(year, store::MemberRecordsSuffix));
    db.Each(QStringLiteral("SELECT \"类别\", \"金额\", \"积分\", \"时间\" FROM %1 ORDER BY rowid")
                .arg(records),
            {}, [&](const store::Row &row) {
              if (!InPeriod(row[3], first, last)) return true;
              if (row[0] == TopUpKind) topUps += store::ReadThousandths(row[1]);
              if (row[0] == StoredValuePaymentKind) spent += store::ReadThousandths(row[1]);
              if (row[0] == RedemptionKind) report.pointsRedeemed += row[2].toLongLong();
              return true;
            });
  }
  for (MemberPurchases &m : report.members) {
    // Should several rows carry the same card number, the one with the lowest rowid gives the
    // name.
    m.name = db.Scalar(QStringLiteral("SELECT \"姓名\" FROM \"会员表\" WHERE \"账号\" = ?1 "
                                      "ORDER BY rowid LIMIT 1"),
                       {m.card});
  }
  report.topUps = double(topUps) / 1000.0;
  report.storedValueSpent = double(spent) / 1000.0;
  return report;
}

QStringList MemberReportTitles() {
  return {QStringLiteral("账号"), QStringLiteral("姓名"), QStringLiteral("消费次数"),
          QStringLiteral("消费金额"), QStringLiteral("获得积分")};
}

QStringList MemberReportCells(const MemberPurchases &m) {
  return {m.card, m.name, store::IntegerText(m.sales), store::MoneyText(m.amount),
          store::IntegerText(m.points)};
}

QString MemberReportTotalsText(const MemberReport &r) {
  return QStringLiteral("充值总额 %1元　储值消费 %2元　发放积分 %3　兑换积分 %4")
      .arg(store::MoneyText(r.topUps), store::MoneyText(r.storedValueSpent),
           store::IntegerText(r.pointsIssued), store::IntegerText(r.pointsRedeemed));
}

}  // namespace members
