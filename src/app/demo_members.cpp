/*
 * Gives the demo shop its members, their top-ups and its running promotions. The member classes
 * and their rates are written first, then the members who use them, and a top-up follows its
 * member's registration. The counter later looks these members up by card and prices its sales
 * with the promotions, so both must be stored before it runs. The first error text ends either
 * routine and leaves what was stored before it.
 */
#include "app/demo_members.h"

#include "app/demo_shop.h"
#include "members/member_options.h"
#include "members/member_registration.h"
#include "members/stored_value.h"
#include "promotions/promotion.h"
#include "promotions/promotion_records.h"
#include "store/exact_money.h"
#include "store/till_name.h"

namespace app {

// The counter's plans name these cards, and 880001 to 880003 pay there from the balance topped up
// here. The class texts must match those written by AddDemoMembers; an empty last field means no
// top-up.
const QList<DemoMember> &DemoMembers() {
  static const QList<DemoMember> members = {
      {"880001", "张晓梅", "13805710001", "金卡会员", "500"},
      {"880002", "刘建华", "13805710002", "银卡会员", "200"},
      {"880003", "陈静", "13805710003", "银卡会员", "100"},
      {"880004", "王磊", "13805710004", "普通会员", ""},
      {"880005", "赵红英", "13805710005", "普通会员", ""},
  };
  return members;
}

QString AddDemoMembers(store::Database &db, const QDateTime &since, DemoShopSize *size) {
  // Gold saves 5 %, silver 2 %; a point per yuan.
  QString error = members::WriteMemberOptions(
      db, {{QStringLiteral("普通会员"), 100}, {QStringLiteral("银卡会员"), 98},
           {QStringLiteral("金卡会员"), 95}},
      1);
  if (!error.isEmpty()) return error;
  // Varies the made-up details from member to member: house numbers run 10, 17, 24 and so on, and
  // registrations lie ten minutes apart.
  int serial = 0;
  for (const DemoMember &m : DemoMembers()) {
    members::MemberForm form;
    form.card = QString::fromUtf8(m.card);
    form.name = QString::fromUtf8(m.name);
    form.telephone = QString::fromUtf8(m.telephone);
    form.address = QStringLiteral("城东区建设路%1号").arg(10 + 7 * serial);
    form.sex = serial % 2 == 0 ? QStringLiteral("女") : QStringLiteral("男");
    form.memberClass = QString::fromUtf8(m.memberClass);
    error = members::CheckMemberForm(form);
    if (error.isEmpty()) error = members::AddMember(db, form, since.addSecs(600 * serial));
    if (!error.isEmpty()) return error;
    ++size->members;
    if (*m.topUp != '\0') {
      members::TopUpRequest topUp;
      topUp.card = form.card;
      topUp.amount = QString::fromUtf8(m.topUp);
      // Even serials use the first way of the list, odd ones the second, so the list needs at
      // least two.
      topUp.paymentWay = members::TopUpPaymentWays().at(serial % 2 == 0 ? 0 : 1);
      // Exactly one day after the member's own registration, so no top-up comes before its card
      // exists.
      topUp.time = since.addDays(1).addSecs(600 * serial);
      topUp.till = store::DefaultTillName;
      error = members::TopUp(db, topUp);
      if (!error.isEmpty()) return error;
      ++size->topUps;
    }
    ++serial;
  }
  return {};
}

QString AddDemoPromotions(store::Database &db, const QDateTime &now,
                          const QList<DemoShelfItem> &shelf, DemoShopSize *size) {
  // Starting three days back also covers yesterday, where the counter's sales fall when the demo
  // is made in the morning.
  const QDate start = now.date().addDays(-3);
  const QDate end = now.date().addDays(14);
  QList<promotions::Promotion> running;
  promotions::Promotion percentOff;
  percentOff.name = QStringLiteral("乳制品九折");
  percentOff.kind = promotions::PercentOff;
  percentOff.scope = promotions::WholeCategory;
  percentOff.category = QStringLiteral("乳制品");
  // The percentage taken off, not the rate paid: 10 is the 九折 of the name.
  percentOff.value = QStringLiteral("10");
  running.append(percentOff);
  if (!shelf.isEmpty()) {
    // The first drink on the shelf, well under its price.
    const DemoShelfItem &goods = shelf.first();
    promotions::Promotion special;
    special.name = QStringLiteral("%1特价").arg(goods.name);
    special.kind = promotions::SpecialPrice;
    special.scope = promotions::ChosenGoods;
    special.barcodes = {goods.barcode};
    // Four fifths of the shelf price, multiplied before dividing to keep the integer arithmetic
    // exact, then rounded to cents: 3.99 is 3990, becomes 3192 and ends as 3.19.
    special.value = store::ThousandthsText(store::RoundedToCents(store::ReadThousandths(goods.retail) * 8 / 10));
    running.append(special);
  }
  promotions::Promotion spend;
  spend.name = QStringLiteral("全场满50减5");
  spend.kind = promotions::SpendAndSave;
  spend.scope = promotions::WholeShop;
  spend.value = QStringLiteral("50");
  spend.saving = QStringLiteral("5");
  running.append(spend);
  // The dates are the same for the whole list, so they are set here just before saving.
  for (promotions::Promotion &p : running) {
    p.start = start;
    p.end = end;
    p.created = QDateTime(start, QTime(7, 0));
    const QString error = promotions::SavePromotion(db, p);
    if (!error.isEmpty()) return error;
    ++size->promotions;
  }
  return {};
}

}  // namespace app
