/*
 * Checks run from cheap to costly: the form's own terms first, then stock and existing names in
 * the database. The first problem found is returned as its message and ends the checking. Later
 * steps rely on earlier ones, for instance on the kind and scope being among the known values.
 */
#include "promotions/promotion_checks.h"

#include <cmath>
#include <optional>

#include "store/value_text.h"

namespace promotions {

namespace {

// A number typed into a terms box; nothing for a text that is not a plain finite number.
std::optional<double> ReadNumber(const QString &text) {
  bool ok = false;
  const double number = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return number;
}

bool HasAtMostCents(double amount) {
  // Compares with a tolerance because cents are rarely exact in binary: 19.99 passes although
  // 19.99 * 100 is not exactly 1999, while 3.505 is half a cent off and fails.
  return std::fabs(amount * 100 - std::round(amount * 100)) < 1e-6;
}

QString CheckNumbers(const Promotion &p) {
  const std::optional<double> value = ReadNumber(p.value);
  if (p.kind == PercentOff) {
    // The empty test comes first so that the value is not dereferenced when missing. Fractions
    // such as 12.5 are accepted.
    if (!value || *value < 1 || *value > 99) return QStringLiteral("减免的百分比须在1到99之间。");
    return {};
  }
  if (p.kind == SpecialPrice) {
    if (!value) return QStringLiteral("请输入特价金额。");
    if (*value < 0) return QStringLiteral("特价不能低于0元。");
    if (!HasAtMostCents(*value)) return QStringLiteral("特价最多两位小数。");
    return {};
  }
  if (p.kind == SpendAndSave) {
    const std::optional<double> saving = ReadNumber(p.saving);
    if (!value || *value <= 0) return QStringLiteral("请输入满减的门槛金额（大于0）。");
    if (!saving || *saving <= 0) return QStringLiteral("请输入满减的优惠金额（大于0）。");
    if (!HasAtMostCents(*value) || !HasAtMostCents(*saving)) {
      return QStringLiteral("满减的金额最多两位小数。");
    }
    // Keeps a sale that just reaches the threshold above zero: 100 less 100 is refused, 100 less
    // 99 is accepted.
    if (*saving >= *value) return QStringLiteral("满减的优惠金额须低于门槛金额。");
    return {};
  }
  // Only buy-N-get-one remains here, since CheckTerms has already refused unknown kinds. The floor
  // comparison refuses counts such as 2.5.
  if (!value || *value < 1 || *value != std::floor(*value) || *value > 999) {
    return QStringLiteral("赠送活动的购买件数须为1到999的整数。");
  }
  return {};
}

}  // namespace

QString CheckTerms(const Promotion &p) {
  const QString name = p.name.trimmed();
  if (name.isEmpty()) return QStringLiteral("请输入活动名称。");
  if (name.size() > LongestName) {
    return QStringLiteral("活动名称不能超过%1个字。").arg(LongestName);
  }
  if (!Kinds.contains(p.kind)) return QStringLiteral("请选择活动类型。");
  if (p.scope == WholeShop && p.kind != SpendAndSave) {
    return QStringLiteral("只有满减活动可以覆盖全场商品。");
  }
  if (p.scope == ChosenGoods && p.barcodes.isEmpty()) {
    return QStringLiteral("请选择参与活动的商品。");
  }
  if (p.scope == WholeCategory && p.category.trimmed().isEmpty()) {
    return QStringLiteral("请选择参与活动的商品类别。");
  }
  // Refuses a scope outside the three known ones, which CheckPromotion would otherwise pass
  // without looking at any goods.
  if (p.scope != ChosenGoods && p.scope != WholeCategory && p.scope != WholeShop) {
    return QStringLiteral("请选择参与活动的商品。");
  }
  if (!p.start.isValid() || !p.end.isValid()) return QStringLiteral("请选择开始日期和结束日期。");
  if (p.end < p.start) return QStringLiteral("结束日期不能早于开始日期。");
  // HasHours needs both times, so a lone start or end would silently mean all day.
  if (p.fromTime.isValid() != p.toTime.isValid()) {
    return QStringLiteral("请同时给出每天的开始时刻和结束时刻。");
  }
  // Equal times would make RunsAt ask for a time at or after the start and before that same time,
  // so the promotion would not run at all.
  if (p.HasHours() && p.fromTime == p.toTime) {
    return QStringLiteral("每天的开始时刻与结束时刻不能相同。");
  }
  return CheckNumbers(p);
}

QString CheckPromotion(store::Database &db, const Promotion &p) {
  if (const QString problem = CheckTerms(p); !problem.isEmpty()) return problem;

  // The selling prices of the covered goods: every chosen barcode must be in stock.
  store::Rows goods;
  if (p.scope == ChosenGoods) {
    for (const QString &barcode : p.barcodes) {
      const store::Rows found = db.Query(
          QStringLiteral("SELECT \"条码\", \"商品名称\", \"售价\" FROM \"库存表\" "
                         "WHERE \"条码\" = ?1 ORDER BY rowid"),
          {barcode});
      if (found.isEmpty()) return QStringLiteral("条码%1不在库存商品中。").arg(barcode);
      // One barcode can bring several stock records; all are kept so that the special price is
      // compared with each.
      goods += found;
    }
  } else if (p.scope == WholeCategory) {
    goods = db.Query(QStringLiteral("SELECT \"条码\", \"商品名称\", \"售价\" FROM \"库存表\" "
                                    "WHERE \"商品类别\" = ?1 ORDER BY rowid"),
                     {p.category.trimmed()});
    if (goods.isEmpty()) return QStringLiteral("类别“%1”中没有库存商品。").arg(p.category.trimmed());
  }
  // Whole-shop promotions leave goods empty, but CheckTerms admits that scope for spend-and-save
  // alone, so no special price escapes the comparison.
  if (p.kind == SpecialPrice) {
    const double price = store::ReadDouble(p.value);
    for (const store::Row &g : goods) {
      const double selling = store::ReadDouble(g[2]);
      // A special price equal to the selling price passes; the tiny margin absorbs floating-point
      // noise.
      if (price > selling + 1e-9) {
        return QStringLiteral("特价%1元高于%2（%3）的售价%4元。")
            .arg(store::MoneyText(price), g[1], g[0], store::MoneyText(selling));
      }
    }
  }

  const store::Rows same = db.Query(
      QStringLiteral("SELECT rowid FROM \"活动表\" WHERE \"活动名称\" = ?1 ORDER BY rowid"),
      {p.name.trimmed()});
  for (const store::Row &row : same) {
    // A promotion being changed finds its own record under its name, which is no clash. A new one
    // has rowid 0 and clashes with the stored record.
    if (row[0].toLongLong() != p.rowid) {
      return QStringLiteral("已有名为“%1”的活动，请换一个名称。").arg(p.name.trimmed());
    }
  }
  return {};
}

}  // namespace promotions
