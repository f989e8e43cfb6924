#include "members/member_report.h"

#include <QHash>

#include "members/member_records.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace members {

namespace {

bool InPeriod(const QString &timeText, const QDate &first, const QDate &last) {
  const QDate day = store::ReadDateTime(timeText).date();
  return day >= first && day <= last;
}

}  // namespace

MemberReport MakeMemberReport(store::Database &db, const QDate &first, const QDate &last) {
  MemberReport report;
  QHash<QString, int> place;
  QList<store::MoneySum> amounts;
  store::MoneySum topUps;
  store::MoneySum spent;
  for (int year = first.year(); year <= last.year(); ++year) {
    const QString sales = store::Quoted(store::YearTableName(year, store::SalesSuffix));
    db.Each(QStringLiteral("SELECT \"客户卡号\", \"总金额\", \"本单积分\", \"录入时间\" FROM %1 "
                           "WHERE \"客户卡号\" <> '' ORDER BY rowid")
                .arg(sales),
            {}, [&](const store::Row &row) {
              if (!InPeriod(row[3], first, last)) return true;
              auto found = place.constFind(row[0]);
              int at = 0;
              if (found == place.constEnd()) {
                at = int(report.members.size());
                place.insert(row[0], at);
                report.members.append({row[0], QString(), 0, 0, 0});
                amounts.append(store::MoneySum());
              } else {
                at = *found;
              }
              MemberPurchases &m = report.members[at];
              ++m.sales;
              amounts[at].Add(store::ReadDouble(row[1]));
              m.points += row[2].toLongLong();
              report.pointsIssued += row[2].toLongLong();
              return true;
            });
    const QString records = store::Quoted(store::YearTableName(year, store::MemberRecordsSuffix));
    db.Each(QStringLiteral("SELECT \"类别\", \"金额\", \"积分\", \"时间\" FROM %1 ORDER BY rowid")
                .arg(records),
            {}, [&](const store::Row &row) {
              if (!InPeriod(row[3], first, last)) return true;
              if (row[0] == TopUpKind) topUps.Add(store::ReadDouble(row[1]));
              if (row[0] == StoredValuePaymentKind) spent.Add(store::ReadDouble(row[1]));
              if (row[0] == RedemptionKind) report.pointsRedeemed += row[2].toLongLong();
              return true;
            });
  }
  for (int i = 0; i < report.members.size(); ++i) {
    MemberPurchases &m = report.members[i];
    m.amount = amounts[i].Value();
    m.name = db.Scalar(QStringLiteral("SELECT \"姓名\" FROM \"会员表\" WHERE \"账号\" = ?1 "
                                      "ORDER BY rowid LIMIT 1"),
                       {m.card});
  }
  report.topUps = topUps.Value();
  report.storedValueSpent = spent.Value();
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
