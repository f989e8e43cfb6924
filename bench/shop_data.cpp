#include "shop_data.h"

#include <QCryptographicHash>
#include <QDir>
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
  std::snprintf(digits, sizeof digits, "69%d%09d", int(rng() % 10), serial);
  int sum = 0;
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
  const QString text = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13")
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
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

void Insert(store::Database &db, const QString &table, const QStringList &values) {
  QStringList marks;
  for (int i = 1; i <= values.size(); ++i) marks.append(QStringLiteral("?%1").arg(i));
  const QString sql = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                          .arg(store::Quoted(table), marks.join(QLatin1Char(',')));
  QVariantList params;
  params.reserve(values.size());
  for (const QString &v : values) params.append(v);
  db.Exec(sql, params);
}

void Generate(const QString &directory, const ShopScale &s) {
  QDir().mkpath(directory);
  const QString path = QDir(directory).filePath(QStringLiteral("data1.mdb"));
  QFile::remove(path);
  QString error;
  auto db = store::Database::Open(path, &error);
  if (!db) qFatal("cannot create %s: %s", qPrintable(path), qPrintable(error));
  db->ExecScript(QStringLiteral("PRAGMA synchronous=OFF;"));
  store::CreateTables(*db, s.year);
  std::mt19937 rng(20261213);
  auto pick = [&rng](auto &array) { return U(array[rng() % std::size(array)]); };

  db->Begin();
  // Categories and the parameter table.
  QStringList categories;
  for (int i = 0; i < s.categories; ++i) {
    categories.append(U(CategoryWords[i % std::size(CategoryWords)]) +
                      (i < int(std::size(CategoryWords)) ? QString() : QString::number(i / 20)));
  }
  for (int i = 0; i < std::max<int>(s.categories, std::size(Units)); ++i) {
    Insert(*db, QStringLiteral("参数表"),
           {categories.value(i), i < int(std::size(BrandWords)) ? U(BrandWords[i]) : QString(),
            i < int(std::size(Units)) ? U(Units[i]) : QString(),
            i < int(std::size(Packings)) ? U(Packings[i]) : QString(), QString(), QString()});
  }
  // Suppliers.
  QStringList suppliers;
  for (int i = 0; i < s.suppliers; ++i) {
    suppliers.append(pick(Places) + pick(SupplierWords) + QStringLiteral("商贸有限公司") +
                     QString::number(i));
    Insert(*db, QStringLiteral("供货商信息"),
           {suppliers.last(), pick(Places) + QStringLiteral("市人民路%1号").arg(i), QStringLiteral("王经理"),
            QString::number(91440000 + i), QString::number(1000 + i),
            QStringLiteral("0755-8%1").arg(1000000 + i), pick(CategoryWords)});
  }
  // Catalogue: every 100th goods shares the barcode of the one before under another name;
  // every 200th is a case that splits into its neighbour; every 300th sells by the piece.
  const int goodsCount = std::max(s.catalogue, s.stock);
  std::vector<Goods> goods(goodsCount);
  for (int i = 0; i < goodsCount; ++i) {
    Goods &g = goods[i];
    g.category = categories[int(rng() % categories.size())];
    g.brand = pick(BrandWords);
    g.barcode = (i % 100 == 99) ? goods[i - 1].barcode : Ean13(rng, i);
    g.unit = pick(Units);
    g.packing = pick(Packings);
    g.name = g.brand + pick(ProductWords) + g.packing + (i % 100 == 99 ? QStringLiteral("（新）") : QString());
    g.maker = g.brand + QStringLiteral("食品有限公司");
    g.place = pick(Places);
    g.cost = 0.5 + double(rng() % 20000) / 100.0;
    g.price = g.cost * (1.1 + double(rng() % 50) / 100.0);
  }
  for (int i = 0; i < s.catalogue; ++i) {
    const Goods &g = goods[i];
    QString splitCount, child, childName;
    if (i % 200 == 10 && i + 1 < goodsCount) {
      splitCount = QStringLiteral("12");
      child = goods[i + 1].barcode;
      childName = goods[i + 1].name;
    } else if (i % 300 == 20) {
      splitCount = QStringLiteral("10");
      child = QStringLiteral("自条码");
      childName = QStringLiteral("自名称");
    }
    Insert(*db, QStringLiteral("商品基本信息"),
           {g.category, g.brand, g.barcode, g.name, g.unit, g.packing, g.maker, g.place,
            QStringLiteral("12个月"), QStringLiteral("阴凉干燥处保存"), QString(), QString(),
            QString(), QStringLiteral("400-800-%1").arg(i % 10000), splitCount, child, childName});
  }
  // Stock: every 50th catalogue goods is unpriced (no stock record); goods past the end of
  // the catalogue fill the stock up to its size.
  int stocked = 0;
  for (int i = 0; i < goodsCount && stocked < s.stock; ++i) {
    if (i % 50 == 25 && i < s.catalogue) continue;
    const Goods &g = goods[i];
    const int quantity = int(rng() % 200);
    Insert(*db, QStringLiteral("库存表"),
           {g.category, g.brand, g.barcode, QString(), g.name, g.unit, g.packing, QString(), QString(),
            Money(g.cost), Money(g.price), Money(g.price * 0.95), QString::number(quantity),
            Money(g.cost * quantity), Money(g.cost), i % 300 == 20 ? QStringLiteral("0") : QString()});
    ++stocked;
  }
  db->Commit();

  // A year of sales spread over every day and hour of business.
  const QString sales = store::YearTableName(s.year, store::SalesSuffix);
  const QString saleLines = store::YearTableName(s.year, store::SaleLinesSuffix);
  const QDateTime start(QDate(s.year, 1, 1), QTime(0, 0));
  const qint64 yearSeconds = start.secsTo(QDateTime(QDate(s.year + 1, 1, 1), QTime(0, 0)));
  db->Begin();
  int linesLeft = s.saleLines;
  for (int i = 0; i < s.sales; ++i) {
    const QDateTime moment = start.addSecs(yearSeconds * i / std::max(1, s.sales) + rng() % 60);
    const QString number = store::SaleNumber(moment, i);
    const int lineCount = std::max(1, std::min(linesLeft - (s.sales - i - 1), linesLeft / (s.sales - i)));
    linesLeft -= lineCount;
    double total = 0;
    int quantity = 0;
    for (int k = 0; k < lineCount; ++k) {
      const Goods &g = goods[rng() % std::min<int>(goodsCount, 2000 + i % 5000)];
      const int q = 1 + int(rng() % 3);
      const double subtotal = store::RoundTo(g.price * q, 2);
      total += subtotal;
      quantity += q;
      Insert(*db, saleLines,
             {number, g.category, g.brand, g.barcode, g.name, g.unit, g.packing, QString(), QString(),
              Money(g.price), QString::number(q), store::NumberText(subtotal), QString(),
              Money(g.cost)});
    }
    Insert(*db, sales,
           {number, QString::number(quantity), store::ShortNumberText(float(total)),
            store::DateTimeText(moment), QString(), QStringLiteral("真"),
            QString::number(lineCount), QString(), QString(), QString(), QString()});
  }
  db->Commit();

  // Purchases.
  const QString purchases = store::YearTableName(s.year, store::PurchasesSuffix);
  const QString purchaseLines = store::YearTableName(s.year, store::PurchaseLinesSuffix);
  db->Begin();
  linesLeft = s.purchaseLines;
  for (int i = 0; i < s.purchases; ++i) {
    const QDateTime moment = start.addSecs(yearSeconds * i / std::max(1, s.purchases) + 8 * 3600);
    const QString number = store::PurchaseNumber(moment, i);
    const QString supplierNumber = QStringLiteral("GH%1").arg(i, 6, 10, QLatin1Char('0'));
    const int lineCount = std::max(1, linesLeft / (s.purchases - i));
    linesLeft -= lineCount;
    double total = 0;
    for (int k = 0; k < lineCount; ++k) {
      const Goods &g = goods[rng() % goodsCount];
      const int q = 6 + int(rng() % 40);
      const bool gift = rng() % 40 == 0;
      const double subtotal = gift ? 0 : store::RoundTo(g.cost * q, 3);
      total += subtotal;
      Insert(*db, purchaseLines,
             {number, supplierNumber, g.category, g.brand, g.barcode, g.name, g.unit, g.packing,
              QString(), QString(), Money(g.cost), Money(g.price), Money(g.price * 0.95),
              QString::number(q), store::DateTimeText(moment.addDays(-30)),
              store::NumberText(subtotal), gift ? QStringLiteral("1") : QStringLiteral("0"), QString()});
    }
    Insert(*db, purchases,
           {number, supplierNumber, suppliers.isEmpty() ? QString() : suppliers[i % suppliers.size()],
            QString::number(lineCount), store::NumberText(store::RoundTo(total, 3)),
            store::DateTimeText(moment), QString()});
  }
  // Price adjustments.
  const QString adjustments = store::YearTableName(s.year, store::AdjustmentsSuffix);
  for (int i = 0; i < s.adjustments; ++i) {
    const Goods &g = goods[rng() % goodsCount];
    const QDateTime moment = start.addSecs(yearSeconds * i / std::max(1, s.adjustments));
    Insert(*db, adjustments,
           {QString::number(i + 1), store::DateTimeText(moment), g.barcode, g.name,
            Money(g.price * 0.95), Money(g.price), Money(g.price * 0.97), Money(g.price * 1.02),
            QString::number(i % 3), QString()});
  }
  // Memos.
  for (int i = 0; i < s.memos; ++i) {
    const QDateTime moment = start.addDays(i % 365);
    Insert(*db, QStringLiteral("记事板"),
           {QString::number(i % 3), store::DateTimeText(moment), pick(MemoWords), QString(), QString()});
  }
  db->Commit();

  // The barcode library: an id column, then barcode, name, unit, 规格, maker.
  if (s.library > 0) {
    db->ExecScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS \"商品基本信息2\" (\"序号\" text(10),\"条码\" text(20),"
        "\"名称\" text(100),\"单位\" text(12),\"规格\" text(50),\"厂家\" text(100))"));
    db->Begin();
    for (int i = 0; i < s.library; ++i) {
      Insert(*db, QStringLiteral("商品基本信息2"),
             {QString::number(i + 1), Ean13(rng, 500000000 + i),
              pick(BrandWords) + pick(ProductWords), pick(Units), pick(Packings),
              pick(BrandWords) + QStringLiteral("食品有限公司")});
    }
    db->Commit();
  }
  db->ExecScript(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE); ANALYZE;"));
}

}  // namespace

ShopScale FullShop() {
  ShopScale scale;
  scale.library = 1000000;
  return scale;
}

QString ShopRunDirectory(const ShopScale &scale) {
  const QString directory = QDir(CacheRoot()).filePath(CacheKey(scale));
  const QString done = QDir(directory).filePath(QStringLiteral(".complete"));
  if (!QFileInfo::exists(done)) {
    std::fprintf(stderr, "generating shop data in %s ...\n", qPrintable(directory));
    Generate(directory, scale);
    QFile marker(done);
    marker.open(QIODevice::WriteOnly);
  }
  return directory;
}

}  // namespace bench
