// Finding a member at the counter among 100,000 cards, by card number or by telephone.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "members/member_lookup.h"
#include "store/database.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace {

constexpr int MemberCount = 100000;

QString CardOf(int k) { return QStringLiteral("M%1").arg(k, 8, 10, QLatin1Char('0')); }
// Distinct for each k, so a lookup has one right answer: k = 1 gives 13900000018, and the last
// member, k = 99999, gives 700004 before padding, which still fits the eight digits.
QString TelephoneOf(int k) { return QStringLiteral("139%1").arg(k * 7 + 11, 8, 10, QLatin1Char('0')); }

// A shop with 100,000 members, made once per run in a temporary directory (a few seconds).
store::Database &MemberShop() {
  // Declared before db because statics are destroyed in reverse order: the database closes first,
  // then its directory is removed.
  static QTemporaryDir dir;
  static std::unique_ptr<store::Database> db = [] {
    QString error;
    auto opened = store::Database::Open(dir.filePath(QStringLiteral("data1.mdb")), &error);
    if (!opened) qFatal("cannot open the member shop: %s", qPrintable(error));
    store::CreateTables(*opened, 2026);
    // One transaction around all the inserts avoids a commit per member. The returned text is
    // empty on success.
    const QString failed = store::RunInTransaction(*opened, [&] {
      for (int k = 0; k < MemberCount; ++k) {
        opened->Exec(QStringLiteral("INSERT INTO \"会员表\" (\"会员类别\", \"账号\", \"姓名\", "
                                    "\"联系电话\", \"现金余额\", \"拥有积分\", \"有效性\") VALUES "
                                    "('普通会员', ?1, ?2, ?3, ?4, ?5, '真')"),
                     {CardOf(k), QStringLiteral("会员%1").arg(k), TelephoneOf(k),
                      store::IntegerText(k % 500), store::IntegerText(k % 3000)});
      }
    });
    if (!failed.isEmpty()) qFatal("cannot fill the member shop: %s", qPrintable(failed));
    return opened;
  }();
  return *db;
}

// Card numbers and telephones by turns, spread over the whole table.
QString Wanted(int i) {
  // 7919 shares no factor with 100000, so every member comes up once before any repeats: i = 1
  // gives k = 7919, i = 13 gives 102947 and so k = 2947. The product is taken in 64 bits because
  // it passes the int range from i = 271182.
  const int k = int((qint64(i) * 7919) % MemberCount);
  return i % 2 == 0 ? CardOf(k) : TelephoneOf(k);
}

}  // namespace

static void BM_MemberLookup(benchmark::State &state) {
  // Fetched before the loop, so filling the table on first use is not timed.
  store::Database &db = MemberShop();
  int i = 0;
  for (auto _ : state) {
    const std::optional<members::Member> found = members::FindMember(db, Wanted(i++));
    if (!found) state.SkipWithError("a member was not found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MemberLookup)->Unit(benchmark::kMillisecond);

// The same lookup by reading 会员表 record by record.
static void BM_MemberLookup_Walk(benchmark::State &state) {
  store::Database &db = MemberShop();
  // Positions are looked up once, outside the timing, and index the records of the SELECT * below.
  const QStringList columns = db.Columns(QStringLiteral("会员表"));
  const int card = int(columns.indexOf(QStringLiteral("账号")));
  const int telephone = int(columns.indexOf(QStringLiteral("联系电话")));
  int i = 0;
  for (auto _ : state) {
    const QString wanted = Wanted(i++);
    bool found = false;
    db.Each(QStringLiteral("SELECT * FROM \"会员表\""), {}, [&](const store::Row &record) {
      found = record[card] == wanted || record[telephone] == wanted;
      // Returning false ends the walk at the match, so the cost of a pass depends on how deep the
      // member lies in the table.
      return !found;
    });
    if (!found) state.SkipWithError("the walk did not find the member");
  }
}
BENCHMARK(BM_MemberLookup_Walk)->Unit(benchmark::kMillisecond);
