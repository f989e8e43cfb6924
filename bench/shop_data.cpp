/*
 * Builds a whole synthetic shop in a SQLite file and caches it in a directory named after a hash
 * of its ShopScale. ShopRunDirectory looks for a marker file and, when it is missing, calls
 * Generate, which draws from one seeded random generator: suppliers, goods and stock first, then
 * GenerateYear for each year's documents, then memos and the barcode library. Since they share
 * that generator, the order of the draws decides the data. Rows go in through TableWriter on a raw
 * connection, and indexes and statistics are added afterwards. The marker is written last, so an
 * interrupted run is generated again.
 */
#include "shop_data.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <sqlite3.h>

#include "store/database.h"
#include "store/document_numbers.h"
#include "store/schema.h"
#include "store/value_text.h"

namespace bench {

namespace {

// Bump when the generated data changes, so old caches are not reused.
constexpr int GeneratorVersion = 1;

const char *const CategoryWords[] = {"饮料", "零食", "日用品", "调味品", "粮油", "酒水", "乳品",
                                     "文具", "洗护", "冷冻食品", "糖果", "方便食品", "茶叶",
                                     "纸品", "厨具", "烟草", "干货", "烘焙", "水果", "蔬菜"};
const char *const BrandWords[] = {"康师傅", "统一", "娃哈哈", "农夫", "旺旺", "双汇", "伊利",
                                  "蒙牛", "海天", "金龙鱼", "晨光", "心相印", "雕牌", "立白",
                                  "白象", "今麦郎", "恰恰", "良品", "三只松鼠", "老干妈"};
const char *const ProductWords[] = {"矿泉水", "绿茶", "红烧牛肉面", "薯片", "酱油", "食用油",
                                    "纯牛奶", "酸奶", "中性笔", "洗衣粉", "抽纸", "火腿肠",
                                    "饼干", "瓜子", "啤酒", "可乐", "方便面", "大米", "香皂",
                                    "牙膏", "辣椒酱", "巧克力", "面包", "鸡蛋", "苹果"};
const char *const Units[] = {"瓶", "袋", "盒", "包", "个", "罐", "桶", "支", "条", "斤"};
const char *const Packings[] = {"500ml", "250g", "1L", "100g", "12支", "330ml", "5kg", "2.5L",
                             "80g", "200g"};
const char *const Places[] = {"广东", "浙江", "山东", "河南", "四川", "江苏", "福建", "湖北"};
const char *const SupplierWords[] = {"华联", "永辉", "新兴", "东方", "利民", "宏达", "金鑫",
                                     "百润", "鑫源", "惠民"};
const char *const MemoWords[] = {"记得给供货商回电话", "周末盘点饮料区", "下午三点送货",
                                 "检查冷柜温度", "月底对账", "补货：矿泉水两箱",
                                 "收银台换新纸卷", "门口海报更换"};

QString U(const char *text) { return QString::fromUtf8(text); }

QString Ean13(std::mt19937 &rng, int serial) {
  // 690–699 is the Chinese prefix range; the middle digits carry the serial so barcodes
  // stay unique unless a shared one is wanted.
  char digits[13];
  // Two fixed digits, one random digit and nine digits of serial make 12 characters, which with
  // the terminator fill the buffer exactly. A serial of more than nine digits would be cut off and
  // could repeat.
  std::snprintf(digits, sizeof digits, "69%d%09d", int(rng() % 10), serial);
  int sum = 0;
  // The check digit weights the digits 1, 3, 1, 3 and so on from the left and brings the sum up to
  // a multiple of ten. For 690000000000 the sum is 6 + 27 = 33, so the digit is 7; the outer % 10
  // turns the 10 of an exact multiple into 0.
  for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return QString::fromLatin1(digits, 12) + QChar('0' + (10 - sum % 10) % 10);
}

QString Money(double x) { return store::NumberText(store::RoundTo(x, 2)); }

struct Goods {
  QString category, brand, barcode, name, unit, packing, maker, place;
  double cost = 0, price = 0;
};

QString CacheRoot() {
  const QString fromEnv = qEnvironmentVariable("KASSIMO_BENCH_DATA");
  return fromEnv.isEmpty() ? QDir::temp().filePath(QStringLiteral("kassimo-bench")) : fromEnv;
}

QString CacheKey(const ShopScale &s) {
  // A field that shapes the data has to be part of this text, or two different shops would share
  // one directory. Adding a part here or changing the order gives the shops new keys and so a new
  // generation.
  QString text = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13")
                     .arg(GeneratorVersion)
                     .arg(s.catalogue)
                     .arg(s.stock)
                     .arg(s.categories)
                     .arg(s.sales)
                     .arg(s.saleLines)
                     .arg(s.purchases)
                     .arg(s.purchaseLines)
                     .arg(s.adjustments)
                     .arg(s.memos)
                     .arg(s.suppliers)
                     .arg(s.library)
                     .arg(s.year);
  // Shops of the first kind keep the keys they had before years and spreads could vary.
  if (s.earlierYears != 0 || s.spread != SalesSpread::RecentGoods) {
    text += QStringLiteral("|%1|%2").arg(s.earlierYears).arg(int(s.spread));
  }
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// One prepared INSERT on the generating connection: values are bound as UTF-8 and the
// statement reused for every record, which is what makes millions of records quick.
class TableWriter {
 public:
  // columns has to equal the table's column count, because the INSERT names no columns and SQLite
  // rejects a different number of values. For 3 the marks are ?1,?2,?3.
  TableWriter(sqlite3 *db, const QString &table, int columns) : m_db(db) {
    QStringList marks;
    for (int i = 1; i <= columns; ++i) marks.append(QStringLiteral("?%1").arg(i));
    const QByteArray sql = (QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                .arg(store::Quoted(table), marks.join(QLatin1Char(','))))
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
      qFatal("bench shop: %s", sqlite3_errmsg(db));
    }
  }
  ~TableWriter() { sqlite3_finalize(m_stmt); }
  TableWriter(const TableWriter &) = delete;
  TableWriter &operator=(const TableWriter &) = delete;

  // SQLITE_STATIC makes SQLite keep the pointers instead of copying the bytes, so the buffers must
  // live until Step has run. Temporaries in the caller's braced list do, as they last until the
  // end of the full call expression.
  void Add(std::initializer_list<QByteArrayView> values) {
    int column = 1;
    for (const QByteArrayView &value : values) {
      // A null pointer would bind SQL NULL, so an empty value without a buffer is given an empty
      // string literal instead.
      sqlite3_bind_text(m_stmt, column++, value.data() ? value.data() : "", int(value.size()),
                        SQLITE_STATIC);
    }
    Step();
  }

  void Add(const QStringList &values) {
    QList<QByteArray> utf8;
    utf8.reserve(values.size());
    for (const QString &value : values) utf8.append(value.toUtf8());
    for (int i = 0; i < int(utf8.size()); ++i) {
      sqlite3_bind_text(m_stmt, i + 1, utf8[i].constData(), int(utf8[i].size()), SQLITE_STATIC);
    }
    Step();
  }

 private:
  void Step() {
    if (sqlite3_step(m_stmt) != SQLITE_DONE) qFatal("bench shop: %s", sqlite3_errmsg(m_db));
    // The reset readies the statement for the next record and leaves none pending at COMMIT.
    // Clearing the bindings drops the pointers to buffers that may be gone after Add returns.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
  }

  sqlite3 *m_db;
  sqlite3_stmt *m_stmt = nullptr;
};

void RawExec(sqlite3 *db, const QString &sql) {
  char *message = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
    const QByteArray text = message ? QByteArray(message) : QByteArray("?");
    sqlite3_free(message);
    qFatal("bench shop: %s", text.constData());
  }
}

// Every goods' texts as they are stored, made once: the sale and purchase lines repeat them
// millions of times.
struct StoredGoods {
  QByteArray category, brand, barcode, name, unit, packing;
  QByteArray cost, price, wholesale;
  QByteArray subtotal[4];  // a sale line of 1, 2 or 3 units
  // Index 0 is unused, so the quantity itself is the index; the numbers are kept beside the texts
  // for adding up a sale.
  double subtotalValue[4] = {};
};

StoredGoods Stored(const Goods &g) {
  StoredGoods s{g.category.toUtf8(), g.brand.toUtf8(), g.barcode.toUtf8(), g.name.toUtf8(),
                g.unit.toUtf8(), g.packing.toUtf8(), Money(g.cost).toUtf8(),
                Money(g.price).toUtf8(), Money(g.price * 0.95).toUtf8()};
  for (int q = 1; q <= 3; ++q) {
    // The subtotal comes from the unrounded price. A price of 2.332 is stored as 2.33, but three
    // units give 6.996 and so 7, not 6.99.
    s.subtotalValue[q] = store::RoundTo(g.price * q, 2);
    s.subtotal[q] = store::NumberText(s.subtotalValue[q]).toUtf8();
  }
  return s;
}

int SoldGoods(std::mt19937 &rng, SalesSpread spread, int goodsCount, int sale) {
  switch (spread) {
    case SalesSpread::RecentGoods:
      // The range grows with the sale's index and starts over after 5,000 sales: sale 0 draws from
      // the first 2,000 goods, sale 4,999 from the first 6,999 and sale 5,000 from the first 2,000
      // again. The minimum keeps the index inside a smaller shop.
      return int(rng() % std::min<int>(goodsCount, 2000 + sale % 5000));
    case SalesSpread::Even:
      return int(rng() % goodsCount);
    case SalesSpread::TopTenth:
      // Four draws in five stay in the first tenth. The rest range over all goods and can land
      // there too, so the tenth gets about 82 lines in 100.
      if (rng() % 5 != 0) return int(rng() % std::max(1, goodsCount / 10));
      return int(rng() % goodsCount);
  }
  return 0;
}

// A year of sales spread over every day and hour of business, its purchases and its price
// adjustments, each table in one transaction.
void GenerateYear(sqlite3 *raw, const ShopScale &s, int year, const std::vector<Goods> &goods,
                  const std::vector<StoredGoods> &stored, const QStringList &suppliers,
                  std::mt19937 &rng) {
  const int goodsCount = int(goods.size());
  const QDateTime start(QDate(year, 1, 1), QTime(0, 0));
  // Measured between the two New Years, so a leap year gets its extra day.
  const qint64 yearSeconds = start.secsTo(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
  const QByteArray empty;
  {
    RawExec(raw, QStringLiteral("BEGIN"));
    TableWriter saleLines(raw, store::YearTableName(year, store::SaleLinesSuffix), 14);
    TableWriter sales(raw, store::YearTableName(year, store::SalesSuffix), 11);
    int linesLeft = s.saleLines;
    const QByteArray valid = QStringLiteral("真").toUtf8();
    for (int i = 0; i < s.sales; ++i) {
      // The product is taken in 64 bits before dividing, so it does not overflow. With 110,000
      // sales in 365 days they start about 286 seconds apart, and the random part adds up to 59
      // seconds.
      const QDateTime moment = start.addSecs(yearSeconds * i / std::max(1, s.sales) + rng() % 60);
      const QByteArray number = store::SaleNumber(moment, i).toUtf8();
      // Spreads the remaining lines over the remaining sales while keeping one for each later
      // sale. Three sales with 7 lines get 2, 2 and 3, so the remainder of the division reaches
      // the last ones. With fewer lines than sales the lower bound still gives each sale one, and
      // the total then exceeds saleLines.
      const int lineCount =
          std::max(1, std::min(linesLeft - (s.sales - i - 1), linesLeft / (s.sales - i)));
      linesLeft -= lineCount;
      double total = 0;
      int quantity = 0;
      for (int k = 0; k < lineCount; ++k) {
        const StoredGoods &g = stored[SoldGoods(rng, s.spread, goodsCount, i)];
        const int q = 1 + int(rng() % 3);
        total += g.subtotalValue[q];
        quantity += q;
        const QByteArray quantityText = QByteArray::number(q);
        saleLines.Add({number, g.category, g.brand, g.barcode, g.name, g.unit, g.packing, empty,
                       empty, g.price, quantityText, g.subtotal[q], empty, g.cost});
      }
      sales.Add({number, QByteArray::number(quantity),
                 store::ShortNumberText(float(total)).toUtf8(),
                 store::DateTimeText(moment).toUtf8(), empty, valid,
                 QByteArray::number(lineCount), empty, empty, empty, empty});
    }
    RawExec(raw, QStringLiteral("COMMIT"));
  }
  {
    RawExec(raw, QStringLiteral("BEGIN"));
    TableWriter purchaseLines(raw, store::YearTableName(year, store::PurchaseLinesSuffix), 18);
    TableWriter purchases(raw, store::YearTableName(year, store::PurchasesSuffix), 7);
    const QByteArray gift = QByteArrayLiteral("1"), bought = QByteArrayLiteral("0");
    int linesLeft = s.purchaseLines;
    for (int i = 0; i < s.purchases; ++i) {
      const QDateTime moment =
          start.addSecs(yearSeconds * i / std::max(1, s.purchases) + 8 * 3600);
      const QByteArray number = store::PurchaseNumber(moment, i).toUtf8();
      const QByteArray supplierNumber =
          QStringLiteral("GH%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
      const QByteArray made = store::DateTimeText(moment.addDays(-30)).toUtf8();
      // Dividing what is left by the purchases still to come uses up the lines exactly, as long as
      // there is at least one for each purchase: 140,000 lines over 7,000 purchases give 20 each.
      const int lineCount = std::max(1, linesLeft / (s.purchases - i));
      linesLeft -= lineCount;
      double total = 0;
      for (int k = 0; k < lineCount; ++k) {
        const int index = int(rng() % goodsCount);
        const Goods &g = goods[index];
        const StoredGoods &t = stored[index];
        const int q = 6 + int(rng() % 40);
        const bool isGift = rng() % 40 == 0;
        // A gift, about one line in 40, adds nothing to the total but still counts as a line and
        // still carries the goods' usual cost.
        const double subtotal = isGift ? 0 : store::RoundTo(g.cost * q, 3);
        total += subtotal;
        purchaseLines.Add({number, supplierNumber, t.category, t.brand, t.barcode, t.name, t.unit,
                           t.packing, empty, empty, t.cost, t.price, t.wholesale,
                           QByteArray::number(q), made, store::NumberText(subtotal).toUtf8(),
                           isGift ? gift : bought, empty});
      }
      purchases.Add({number, supplierNumber,
                     suppliers.isEmpty() ? empty : suppliers[i % suppliers.size()].toUtf8(),
                     QByteArray::number(lineCount),
                     store::NumberText(store::RoundTo(total, 3)).toUtf8(),
                     store::DateTimeText(moment).toUtf8(), empty});
    }
    RawExec(raw, QStringLiteral("COMMIT"));
  }
  RawExec(raw, QStringLiteral("BEGIN"));
  {
    TableWriter adjustments(raw, store::YearTableName(year, store::AdjustmentsSuffix), 10);
    for (int i = 0; i < s.adjustments; ++i) {
      const Goods &g = goods[rng() % goodsCount];
      const QDateTime moment = start.addSecs(yearSeconds * i / std::max(1, s.adjustments));
      adjustments.Add({QString::number(i + 1), store::DateTimeText(moment), g.barcode, g.name,
                       Money(g.price * 0.95), Money(g.price), Money(g.price * 0.97),
                       Money(g.price * 1.02), QString::number(i % 3), QString()});
    }
  }
  RawExec(raw, QStringLiteral("COMMIT"));
}

void Generate(const QString &directory, const ShopScale &s) {
  QDir().mkpath(directory);
  const QString path = QDir(directory).filePath(QStringLiteral("data1.mdb"));
  // Leftovers of a broken generation go too: SQLite could apply an old journal or write-ahead log
  // to a new database of the same name.
  for (const char *end : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(end));
  // The data goes in through one raw connection without a journal (a failed generation is
  // simply generated again), into tables without indexes; the indexes come last.
  sqlite3 *raw = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &raw) != SQLITE_OK) {
    qFatal("cannot create %s", qPrintable(path));
  }
  // A negative cache size counts in KiB, here about 200 MB. Exclusive locking keeps the file
  // locked until this connection closes.
  RawExec(raw, QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; "
                              "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-200000;"));
  // Tables without a year are made once, in the pass for s.year. With year 2026 and four earlier
  // years the passes run from 2022 to 2026.
  for (int year = s.year - s.earlierYears; year <= s.year; ++year) {
    for (const store::TableDef &table : store::ShopTables()) {
      if (!table.perYear && year != s.year) continue;
      RawExec(raw, store::CreateTableStatement(store::Database::Engine::Sqlite, table, year));
    }
  }
  for (const store::TableDef &table : store::AddedTables()) {
    RawExec(raw, store::CreateTableStatement(store::Database::Engine::Sqlite, table, s.year));
  }
  // Each draw moves this one sequence on, so adding, removing or reordering a draw changes the
  // data after it and calls for a new GeneratorVersion.
  std::mt19937 rng(20261213);
  auto pick = [&rng](auto &array) { return U(array[rng() % std::size(array)]); };

  RawExec(raw, QStringLiteral("BEGIN"));
  // Categories and the parameter table.
  QStringList categories;
  for (int i = 0; i < s.categories; ++i) {
    // After the 20 words are used up a number keeps the names distinct: index 19 is 蔬菜, index 20
    // is 饮料1 and index 40 is 饮料2. The 20 here has to follow the length of CategoryWords.
    categories.append(U(CategoryWords[i % std::size(CategoryWords)]) +
                      (i < int(std::size(CategoryWords)) ? QString() : QString::number(i / 20)));
  }
  {
    TableWriter parameters(raw, QStringLiteral("参数表"), 6);
    // Each column is a separate list, and the shorter ones are padded with empty texts. With 500
    // categories the brands end after record 20 and the units and packings after record 10.
    for (int i = 0; i < std::max<int>(s.categories, std::size(Units)); ++i) {
      parameters.Add(
          QStringList{categories.value(i), i < int(std::size(BrandWords)) ? U(BrandWords[i]) : QString(),
           i < int(std::size(Units)) ? U(Units[i]) : QString(),
           i < int(std::size(Packings)) ? U(Packings[i]) : QString(), QString(), QString()});
    }
  }
  // Suppliers.
  QStringList suppliers;
  {
    TableWriter supplierTable(raw, QStringLiteral("供货商信息"), 7);
    for (int i = 0; i < s.suppliers; ++i) {
      suppliers.append(pick(Places) + pick(SupplierWords) + QStringLiteral("商贸有限公司") +
                       QString::number(i));
      const QString address = pick(Places) + QStringLiteral("市人民路%1号").arg(i);
      supplierTable.Add(QStringList{suppliers.last(), address, QStringLiteral("王经理"),
                                    QString::number(91440000 + i), QString::number(1000 + i),
                                    QStringLiteral("0755-8%1").arg(1000000 + i),
                                    pick(CategoryWords)});
    }
  }
  // Catalogue: every 100th goods shares the barcode of the one before under another name;
  // every 200th is a case that splits into its neighbour; every 300th sells by the piece.
  const int goodsCount = std::max(s.catalogue, s.stock);
  std::vector<Goods> goods(goodsCount);
  for (int i = 0; i < goodsCount; ++i) {
    Goods &g = goods[i];
    g.category = categories[int(rng() % categories.size())];
    g.brand = pick(BrandWords);
    // Index 99 is the first to reuse a barcode, so i - 1 is valid here. A shared barcode skips the
    // draw inside Ean13.
    g.barcode = (i % 100 == 99) ? goods[i - 1].barcode : Ean13(rng, i);
    g.unit = pick(Units);
    g.packing = pick(Packings);
    g.name = g.brand + pick(ProductWords) + g.packing + (i % 100 == 99 ? QStringLiteral("（新）") : QString());
    g.maker = g.brand + QStringLiteral("食品有限公司");
    g.place = pick(Places);
    // Costs run from 0.50 to 200.49, and the price adds 10 to 59 percent without rounding; Money
    // rounds when the values are written.
    g.cost = 0.5 + double(rng() % 20000) / 100.0;
    g.price = g.cost * (1.1 + double(rng() % 50) / 100.0);
  }
  {
    TableWriter catalogue(raw, QStringLiteral("商品基本信息"), 17);
    for (int i = 0; i < s.catalogue; ++i) {
      const Goods &g = goods[i];
      QString splitCount, child, childName;
      // The two cases cannot meet, since their indexes end in 10 and in 20. Goods 10 splits into
      // 12 of goods 11; the bound keeps i + 1 inside the list.
      if (i % 200 == 10 && i + 1 < goodsCount) {
        splitCount = QStringLiteral("12");
        child = goods[i + 1].barcode;
        childName = goods[i + 1].name;
      } else if (i % 300 == 20) {
        splitCount = QStringLiteral("10");
        child = QStringLiteral("自条码");
        childName = QStringLiteral("自名称");
      }
      catalogue.Add(QStringList{g.category, g.brand, g.barcode, g.name, g.unit, g.packing,
                                g.maker, g.place, QStringLiteral("12个月"),
                                QStringLiteral("阴凉干燥处保存"), QString(), QString(), QString(),
                                QStringLiteral("400-800-%1").arg(i % 10000), splitCount, child,
                                childName});
    }
  }
  // Stock: every 50th catalogue goods is unpriced (no stock record); goods past the end of
  // the catalogue fill the stock up to its size.
  {
    TableWriter stock(raw, QStringLiteral("库存表"), 16);
    int stocked = 0;
    for (int i = 0; i < goodsCount && stocked < s.stock; ++i) {
      if (i % 50 == 25 && i < s.catalogue) continue;
      const Goods &g = goods[i];
      const int quantity = int(rng() % 200);
      // The last value is 0 by the same index rule that marks goods sold by the piece in the
      // catalogue, so the two conditions have to change together.
      stock.Add(QStringList{g.category, g.brand, g.barcode, QString(), g.name, g.unit, g.packing,
                            QString(), QString(), Money(g.cost), Money(g.price),
                            Money(g.price * 0.95), QString::number(quantity),
                            Money(g.cost * quantity), Money(g.cost),
                            i % 300 == 20 ? QStringLiteral("0") : QString()});
      ++stocked;
    }
  }
  RawExec(raw, QStringLiteral("COMMIT"));

  // Same order and length as goods, because GenerateYear uses one index for both.
  std::vector<StoredGoods> stored;
  stored.reserve(goods.size());
  for (const Goods &g : goods) stored.push_back(Stored(g));
  // The current year first, so a shop of one year draws the same numbers as it always did.
  GenerateYear(raw, s, s.year, goods, stored, suppliers, rng);
  for (int year = s.year - 1; year >= s.year - s.earlierYears; --year) {
    GenerateYear(raw, s, year, goods, stored, suppliers, rng);
  }

  RawExec(raw, QStringLiteral("BEGIN"));
  {
    TableWriter memos(raw, QStringLiteral("记事板"), 5);
    const QDateTime start(QDate(s.year, 1, 1), QTime(0, 0));
    for (int i = 0; i < s.memos; ++i) {
      const QDateTime moment = start.addDays(i % 365);
      memos.Add(QStringList{QString::number(i % 3), store::DateTimeText(moment), pick(MemoWords),
                            QString(), QString()});
    }
  }
  RawExec(raw, QStringLiteral("COMMIT"));

  // The barcode library: an id column, then barcode, name, unit, 规格, maker.
  if (s.library > 0) {
    // The library's draws come last, so the tables filled before it hold the same records with or
    // without a library.
    RawExec(raw, QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"商品基本信息2\" (\"序号\" text(10),\"条码\" text(20),"
        "\"名称\" text(100),\"单位\" text(12),\"规格\" text(50),\"厂家\" text(100))"));
    RawExec(raw, QStringLiteral("BEGIN"));
    {
      TableWriter library(raw, QStringLiteral("商品基本信息2"), 6);
      for (int i = 0; i < s.library; ++i) {
        // Serials from 500,000,000 up keep these barcodes apart from those of the goods, whose
        // serials count up from 0.
        const QString barcode = Ean13(rng, 500000000 + i);
        const QString name = pick(BrandWords) + pick(ProductWords);
        const QString unit = pick(Units);
        const QString packing = pick(Packings);
        library.Add(QStringList{QString::number(i + 1), barcode, name, unit, packing,
                                pick(BrandWords) + QStringLiteral("食品有限公司")});
      }
    }
    RawExec(raw, QStringLiteral("COMMIT"));
  }
  // This has to come before the file is opened again, since the connection holds an exclusive
  // lock. The writers are gone by now, so no open statement keeps the close from succeeding.
  sqlite3_close(raw);

  // The indexes over the full tables, then the planner's statistics, through the program's
  // own connection.
  QString error;
  auto db = store::Database::Open(path, &error);
  if (!db) qFatal("cannot open %s: %s", qPrintable(path), qPrintable(error));
  db->ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
  for (int year = s.year - s.earlierYears; year < s.year; ++year) store::EnsureYearTables(*db, year);
  store::CreateTables(*db, s.year);
  // ANALYZE runs after the indexes exist so that it can measure them. The checkpoint then moves
  // what is in the write-ahead log into data1.mdb and cuts the log to nothing, so that the one
  // file holds the data by itself.
  db->ExecScript(QStringLiteral("ANALYZE; PRAGMA wal_checkpoint(TRUNCATE);"));
}

qint64 DirectoryBytes(const QString &directory) {
  qint64 bytes = 0;
  for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files | QDir::Hidden)) {
    bytes += file.size();
  }
  return bytes;
}

}  // namespace

ShopScale FullShop() {
  ShopScale scale;
  scale.library = 1000000;
  return scale;
}

ShopScale SupermarketShop() {
  ShopScale scale;
  scale.catalogue = 200000;
  scale.stock = 200000;
  scale.categories = 1000;
  scale.sales = 550000;
  scale.saleLines = 2750000;
  scale.purchases = 35000;
  scale.purchaseLines = 700000;
  scale.adjustments = 10000;
  scale.suppliers = 500;
  scale.library = 1000000;
  scale.earlierYears = 4;
  scale.spread = SalesSpread::Even;
  return scale;
}

ShopScale SupermarketTopTenthShop() {
  ShopScale scale = SupermarketShop();
  scale.library = 0;
  scale.earlierYears = 0;
  scale.spread = SalesSpread::TopTenth;
  return scale;
}

QString ShopRunDirectory(const ShopScale &scale) {
  const QString directory = QDir(CacheRoot()).filePath(CacheKey(scale));
  const QString done = QDir(directory).filePath(QStringLiteral(".complete"));
  if (!QFileInfo::exists(done)) {
    std::fprintf(stderr, "generating shop data in %s ...\n", qPrintable(directory));
    QElapsedTimer timer;
    timer.start();
    Generate(directory, scale);
    const double seconds = double(timer.elapsed()) / 1000.0;
    const qint64 bytes = DirectoryBytes(directory);
    std::fprintf(stderr, "generated in %.1f s, %lld MB on disk\n", seconds,
                 (long long)(bytes / 1000000));
    // The marker keeps how long the generation took, for the suite's output.
    QFile marker(done);
    if (marker.open(QIODevice::WriteOnly)) {
      // For example 61.2 2712000000: two fields with a space between them, which is the form
      // GenerationNote expects.
      marker.write(QByteArray::number(seconds, 'f', 1) + ' ' + QByteArray::number(bytes) + '\n');
    }
  }
  return directory;
}

QString GenerationNote(const ShopScale &scale) {
  const QString directory = QDir(CacheRoot()).filePath(CacheKey(scale));
  QFile marker(QDir(directory).filePath(QStringLiteral(".complete")));
  if (!marker.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> fields = marker.readAll().trimmed().split(' ');
  // Measured now rather than read from the marker, so files that grew after the generation are
  // counted.
  const QString size = QStringLiteral("%1 MB on disk").arg(DirectoryBytes(directory) / 1000000);
  if (fields.size() != 2) return QStringLiteral("generated earlier, ") + size;
  return QStringLiteral("generated in %1 s, ").arg(QString::fromLatin1(fields[0])) + size;
}

}  // namespace bench
