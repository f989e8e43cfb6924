/*
 * Fills a new shop database with 31 days of made-up trade, then adds weighed goods, memos,
 * members, promotions, counter work and back-office papers. FillDemoShop drives it: the category
 * table is expanded into a list of Goods, each is saved to the catalogue, and a day loop buys from
 * suppliers before it sells to customers. Goods::stock is the shared state that decides what is
 * reordered and what can be sold. One seeded generator feeds the whole day loop, so adding or
 * moving a draw changes everything after it. The first error text ends the fill.
 */
#include "app/demo_shop.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>

#include "app/demo_back_office.h"
#include "app/demo_counter.h"
#include "app/demo_members.h"
#include "masterdata/goods_catalogue.h"
#include "masterdata/parameter_lists.h"
#include "masterdata/suppliers.h"
#include "memo/memo_records.h"
#include "purchasing/add_purchase_line.h"
#include "purchasing/confirm_purchase.h"
#include "sales/checkout.h"
#include "sales/sale_totals.h"
#include "store/document_numbers.h"
#include "store/gs1_check_digit.h"
#include "scale/scale_label.h"
#include "store/value_text.h"
#include "weighed/weighed_goods.h"

namespace app {

namespace {

struct Product {
  const char *name;
  const char *packingSize;
  const char *unit;
  double price;  // purchase price of the first brand
};

// DemoGoods crosses every brand with every product, so 4 brands and 8 products give 32 goods that
// share supplier, popularity and markup. A brand's place in the list also sets its price level.
struct Category {
  const char *name;
  QList<const char *> brands;
  QList<Product> products;
  int supplier;    // index into Suppliers()
  int popularity;  // relative weight at the counter
  double markup;   // retail over purchase price
};

// Made-up brands, so the shop names nobody's trademark.
const QList<Category> &Categories() {
  // One category per paragraph reads as the shop's shelves.
  // clang-format off
  static const QList<Category> categories = {
      {"饮料", {"清泉", "山田", "蓝湾", "福满"},
       {{"矿泉水", "550ml", "瓶", 0.9}, {"纯净水", "1.5L", "瓶", 1.6}, {"绿茶", "500ml", "瓶", 2.2},
        {"冰红茶", "500ml", "瓶", 2.2}, {"橙汁", "450ml", "瓶", 2.8}, {"可乐", "330ml", "罐", 1.8},
        {"苏打水", "410ml", "瓶", 2.5}, {"椰汁", "245ml", "罐", 3.0}},
       0, 10, 1.45},
      {"零食", {"乐口", "香脆坊", "小福星", "金味"},
       {{"薯片", "70g", "袋", 3.5}, {"饼干", "100g", "袋", 2.8}, {"瓜子", "200g", "袋", 5.0},
        {"花生", "250g", "袋", 6.0}, {"牛肉干", "50g", "袋", 9.5}, {"海苔", "20g", "袋", 4.0},
        {"辣条", "60g", "袋", 1.2}, {"巧克力", "43g", "条", 4.5}},
       0, 8, 1.4},
      {"粮油", {"金禾", "丰谷", "北田", "良仓"},
       {{"大米", "5kg", "袋", 22}, {"面粉", "2.5kg", "袋", 9.5}, {"花生油", "1.8L", "桶", 32},
        {"菜籽油", "5L", "桶", 55}, {"挂面", "1kg", "包", 5.5}, {"小米", "1kg", "袋", 9},
        {"绿豆", "500g", "袋", 6}, {"糯米", "1kg", "袋", 8}},
       1, 3, 1.2},
      {"调味品", {"百味", "厨香", "老坛", "鲜道"},
       {{"生抽", "500ml", "瓶", 6}, {"老抽", "500ml", "瓶", 6.5}, {"米醋", "420ml", "瓶", 3.5},
        {"食盐", "400g", "袋", 1.8}, {"白糖", "500g", "袋", 4.2}, {"鸡精", "200g", "袋", 5.5},
        {"辣椒酱", "280g", "瓶", 7}, {"蚝油", "510g", "瓶", 6.8}},
       1, 4, 1.3},
      {"日用品", {"洁宜", "家安", "柔风", "顺心"},
       {{"抽纸", "3包", "提", 9.9}, {"卷纸", "10卷", "提", 18}, {"垃圾袋", "50只", "卷", 4},
        {"电池", "4节", "板", 6.5}, {"牙签", "500支", "盒", 2}, {"保鲜膜", "30m", "卷", 7},
        {"打火机", "1只", "个", 0.8}, {"洗碗布", "3片", "包", 3.5}},
       2, 4, 1.35},
      {"洗护用品", {"清芙", "净丝", "雅洁", "森语"},
       {{"洗发水", "400ml", "瓶", 19}, {"沐浴露", "750ml", "瓶", 22}, {"牙膏", "120g", "支", 6.5},
        {"牙刷", "2支装", "盒", 5}, {"香皂", "115g", "块", 3}, {"洗衣粉", "1.5kg", "袋", 12},
        {"洗洁精", "1.1kg", "瓶", 8.5}, {"洗手液", "300ml", "瓶", 9}},
       2, 3, 1.35},
      {"乳制品", {"牧歌", "草原情", "晨露", "鲜牧"},
       {{"纯牛奶", "250ml", "盒", 2.3}, {"酸奶", "200g", "杯", 3.2}, {"早餐奶", "250ml", "盒", 2.5},
        {"奶粉", "400g", "袋", 28}, {"乳酸菌饮品", "100ml*5", "排", 5.5}, {"奶酪棒", "90g", "袋", 9},
        {"豆奶", "250ml", "盒", 2}, {"高钙奶", "250ml", "盒", 2.6}},
       3, 7, 1.3},
      {"酒类", {"醉乡", "江湾", "麦香", "桃源"},
       {{"啤酒", "500ml", "罐", 3}, {"白酒", "500ml", "瓶", 38}, {"黄酒", "500ml", "瓶", 9},
        {"米酒", "500g", "瓶", 6}, {"红酒", "750ml", "瓶", 45}, {"果酒", "330ml", "瓶", 8},
        {"精酿啤酒", "330ml", "瓶", 7.5}, {"二锅头", "100ml", "瓶", 4.5}},
       4, 4, 1.35},
      {"冷冻食品", {"雪原", "福临", "冰川", "灶头"},
       {{"速冻水饺", "500g", "袋", 11}, {"汤圆", "400g", "袋", 7.5}, {"冰淇淋", "75g", "支", 2.5},
        {"雪糕", "70g", "支", 1.5}, {"鱼丸", "250g", "袋", 8}, {"火锅丸子", "500g", "袋", 12},
        {"手抓饼", "900g", "袋", 13}, {"馄饨", "300g", "袋", 9}},
       3, 3, 1.35},
      {"文具", {"学友", "墨林", "书香", "创意"},
       {{"中性笔", "0.5mm", "支", 1.2}, {"笔记本", "A5", "本", 3.5}, {"铅笔", "HB", "支", 0.5},
        {"橡皮", "4B", "块", 0.8}, {"胶带", "18mm", "卷", 1.5}, {"文件袋", "A4", "个", 1},
        {"便利贴", "76mm", "本", 2.5}, {"固体胶", "21g", "支", 2}},
       5, 2, 1.6},
  };
  // clang-format on
  return categories;
}

// Rows are found by position: Category::supplier holds the row number, field 0 names the supplier
// on purchase documents and field 5, the telephone, goes into the goods texts. The row number also
// sets the delivery day and minute in FillDemoShop.
const QList<QStringList> &Suppliers() {
  static const QList<QStringList> suppliers = {
      {"城东副食品批发部", "城东区建设路88号", "王建国", "91330100MA2A1B2C3D", "JY13301000012345",
       "0571-86001234", "饮料、零食"},
      {"丰收粮油商行", "城北区粮库路12号", "李丰收", "91330100MA2B2C3D4E", "JY13301000023456",
       "0571-86112345", "粮油、调味品"},
      {"洁美日化批发", "城西区商贸城3栋105", "陈美华", "91330100MA2C3D4E5F", "", "0571-86223456",
       "日用品、洗护用品"},
      {"牧场乳业配送中心", "开发区冷链物流园8号", "赵牧", "91330100MA2D4E5F6G", "JY13301000045678",
       "0571-86334567", "乳制品、冷冻食品"},
      {"佳酿酒水经营部", "城南区酒仙桥路6号", "孙佳", "91330100MA2E5F6G7H", "JY13301000056789",
       "0571-86445678", "酒类"},
      {"文华文具批发", "城中区文化街21号", "周文华", "91330100MA2F6G7H8J", "", "0571-86556789",
       "文具"},
  };
  return suppliers;
}

// The working copy of one catalogue entry. stock is the demo's own count and isn't read back from
// the database; StorePurchaseOf and StoreSaleAt change it only after their document was stored.
struct Goods {
  QString category;
  QString brand;
  QString barcode;
  QString name;
  QString unit;
  QString packingSize;
  QString price;  // purchase price
  QString retail;
  QString wholesale;
  int supplier = 0;
  int popularity = 1;
  int stock = 0;  // what the demo has put in and sold so far
};

// 13 digits with the EAN check digit, under the 69 prefix of goods made in China.
QString DemoBarcode(int serial) {
  // Serial 1 gives 80000001, padded to ten digits as 0080000001; behind 69 that makes the twelve
  // digits 690080000001, and the check digit 6 completes the thirteen.
  return store::WithGs1CheckDigit(QStringLiteral("69%1").arg(80000000 + serial, 10, 10, QLatin1Char('0')));
}

QString PriceText(double price) { return store::NumberText(store::RoundTo(price, 1)); }

// Serials run on in table order, 1 to 320 for 10 categories of 4 brands and 8 products. A product
// inserted in the middle of the table therefore shifts the barcodes of all goods after it.
QList<Goods> DemoGoods() {
  QList<Goods> goods;
  int serial = 0;
  for (const Category &category : Categories()) {
    for (int b = 0; b < category.brands.size(); ++b) {
      for (const Product &product : category.products) {
        Goods g;
        g.category = QString::fromUtf8(category.name);
        g.brand = QString::fromUtf8(category.brands[b]);
        g.barcode = DemoBarcode(++serial);
        g.name = g.brand + QString::fromUtf8(product.name);
        g.unit = QString::fromUtf8(product.unit);
        g.packingSize = QString::fromUtf8(product.packingSize);
        // The brand's place scales the price by 0.92, 0.98, 1.04 or 1.10: rice at 22 costs 20.24,
        // 21.56, 22.88 or 24.20 before rounding. Retail and wholesale are then worked out from the
        // rounded price.
        const double price = store::RoundTo(product.price * (0.92 + 0.06 * b), 1);
        const double retail = std::max(store::RoundTo(price * category.markup, 1), price + 0.1);
        g.price = PriceText(price);
        g.retail = PriceText(retail);
        // Wholesale lies midway between purchase and retail but at least 0.1 above purchase: 2 and
        // 3 give 2.5, while 2 and 2.1 give 2.05, which is lifted to 2.1.
        g.wholesale = PriceText(std::max(price + 0.1, (price + retail) / 2));
        g.supplier = category.supplier;
        g.popularity = category.popularity;
        goods.append(g);
      }
    }
  }
  return goods;
}

// Cheap goods come by the case, dear ones a few at a time.
int OrderQuantity(const Goods &g, QRandomGenerator &random) {
  const double price = store::ReadDouble(g.price);
  // Up to half the base is added on top, so the ranges are 48 to 72 below 3 yuan, 24 to 36 below
  // 10, 12 to 18 below 30 and 6 to 9 from 30 up.
  const int base = price < 3 ? 48 : price < 10 ? 24 : price < 30 ? 12 : 6;
  return base + int(random.bounded(base / 2 + 1));
}

// Stores one purchase document with a line per ordered article. order points into the caller's
// goods list, which must not be resized meanwhile. The drawn quantities are held back and added to
// stock only once the document is stored, so an error leaves the counts untouched.
QString StorePurchaseOf(store::Database &db, const QList<Goods *> &order, int supplier,
                        const QDateTime &moment, QRandomGenerator &random) {
  purchasing::PurchaseDocument document;
  document.supplier = Suppliers()[supplier].first();
  document.autoNumber = store::NextPurchaseNumber(db, moment);
  QList<int> quantities;
  for (Goods *g : order) {
    const int quantity = OrderQuantity(*g, random);
    purchasing::PurchaseLine line = purchasing::NewPurchaseLine(
        {g->barcode, g->name, g->price, g->retail, g->wholesale, store::IntegerText(quantity)});
    purchasing::FillFromCatalogue(db, line);
    line[purchasing::ProductionDateColumn] =
        moment.date().addDays(-int(random.bounded(60))).toString(QStringLiteral("yyyy-MM-dd"));
    document.lines.append(line);
    quantities.append(quantity);
  }
  QString error = purchasing::CheckPurchase(db, document, moment);
  if (error.isEmpty()) error = purchasing::StorePurchase(db, document, moment);
  if (!error.isEmpty()) return error;
  for (int i = 0; i < order.size(); ++i) order[i]->stock += quantities[i];
  return {};
}

// The moments of one day's sales, in order: more on the weekend, none after now.
QList<QDateTime> SaleMoments(const QDate &day, const QDateTime &now, QRandomGenerator &random) {
  // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday. The counts are 36 to 55 on those
  // days and 24 to 39 on the others.
  const bool weekend = day.dayOfWeek() >= 6;
  const int count = weekend ? 36 + int(random.bounded(20)) : 24 + int(random.bounded(16));
  QList<QDateTime> moments;
  for (int i = 0; i < count; ++i) {
    // 07:30 to 21:30, busier around noon and evening.
    const int minute = 450 + int(random.bounded(840));
    // Minute 450 is 07:30 and the highest draw, 1289, is 21:29, so the last possible sale is at
    // 21:29:59. Moments past now are dropped, which gives today fewer sales early in the day.
    const QDateTime moment(day, QTime(0, 0).addSecs(minute * 60 + int(random.bounded(60))));
    if (moment <= now) moments.append(moment);
  }
  // The draws come in random order, but the sales have to be stored by time: each takes the next
  // sale number and uses up stock for those after it.
  std::sort(moments.begin(), moments.end());
  return moments;
}

// Weighted choice: each article owns as many numbers as its popularity, and the draw is counted
// down until it falls below zero. With 10, 10 and 8, a draw of 12 becomes 2, then -8, and picks
// the second. totalWeight must be the sum of all popularities. The result points into goods, so
// the list must not be resized while it is in use.
Goods *PickGoods(QList<Goods> &goods, int totalWeight, QRandomGenerator &random) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    int pick = int(random.bounded(totalWeight));
    for (Goods &g : goods) {
      pick -= g.popularity;
      if (pick < 0) {
        // A sold-out article loses this attempt and a new number is drawn. After 20 misses the
        // caller gets null and goes without this line.
        if (g.stock > 0) return &g;
        break;
      }
    }
  }
  return nullptr;
}

// *stored: whether a sale was written (none when nothing picked was in stock).
QString StoreSaleAt(store::Database &db, QList<Goods> &goods, int totalWeight,
                    const QDateTime &moment, QRandomGenerator &random, bool *stored) {
  *stored = false;
  sales::Sale sale;
  sale.time = moment;
  sale.number = store::NextSaleNumber(db, moment);
  // 60 of 100 draws ask for one line at once; the rest add 0 to 4 to it. The sale ends up with
  // fewer lines when a pick fails or repeats.
  const int wanted = 1 + int(random.bounded(100) < 60 ? 0 : random.bounded(5));
  QHash<Goods *, int> taken;
  for (int i = 0; i < wanted; ++i) {
    Goods *g = PickGoods(goods, totalWeight, random);
    // An article picked twice is skipped. Stock drops only after the sale is stored, so a second
    // line would be capped against the same pieces again.
    if (g == nullptr || taken.contains(g)) continue;
    const int roll = int(random.bounded(10));
    // Rolls 0 to 6 take one piece, 7 and 8 two, 9 four, but never more than are left. PickGoods
    // returns only goods in stock, so the quantity is at least 1.
    const int quantity = std::min(g->stock, roll < 7 ? 1 : roll < 9 ? 2 : 4);
    taken.insert(g, quantity);
    // The grid lists the newest line first.
    sales::SoldLine line;
    line.barcode = g->barcode;
    line.name = g->name;
    line.unit = g->unit;
    line.packingSize = g->packingSize;
    line.price = g->retail;
    line.quantity = store::IntegerText(quantity);
    line.subtotal = sales::LineSubtotal(g->retail, line.quantity);
    sale.lines.prepend(line);
  }
  if (sale.lines.isEmpty()) return {};
  QStringList subtotals;
  QStringList quantities;
  for (const sales::SoldLine &line : sale.lines) {
    subtotals.append(line.subtotal);
    quantities.append(line.quantity);
  }
  sale.totalAmount = sales::SaleTotalAmountText(subtotals);
  sale.totalQuantity = sales::SaleTotalQuantityText(quantities);
  const QString error = sales::StoreSale(db, sale);
  if (!error.isEmpty()) return error;
  for (auto it = taken.cbegin(); it != taken.cend(); ++it) it.key()->stock -= it.value();
  *stored = true;
  return {};
}

// The fresh counter: goods sold by weight under the label scale's PLUs 1 …, bought in on the
// first morning by the kilogram or the 斤, and the scale's 13-digit amount labels (flag 20).
QString AddWeighedGoods(store::Database &db, const QDateTime &moment, DemoShopSize *size) {
  struct Fresh {
    const char *category;
    const char *brand;
    const char *name;
    weighed::WeightUnit unit;
    const char *price;
    const char *retail;
  };
  const Fresh fresh[] = {
      {"生鲜", "鲜果园", "红富士苹果", weighed::WeightUnit::Kilogram, "8", "12.8"},
      {"生鲜", "鲜果园", "香蕉", weighed::WeightUnit::Kilogram, "4.5", "6.8"},
      {"生鲜", "田园", "西红柿", weighed::WeightUnit::Jin, "2.2", "3.5"},
      {"生鲜", "乐口", "散装瓜子", weighed::WeightUnit::Jin, "9", "14.8"}};
  purchasing::PurchaseDocument document;
  document.supplier = Suppliers().first().first();
  document.autoNumber = store::NextPurchaseNumber(db, moment);
  int plu = 0;
  for (const Fresh &f : fresh) {
    const QString unit = weighed::UnitText(f.unit);
    // Serials 901 to 904 keep clear of the 1 to 320 that DemoGoods uses. The same step sets the
    // PLU, 1 to 4, so barcode and PLU run in parallel.
    const QString barcode = DemoBarcode(900 + ++plu);
    const QString name = QString::fromUtf8(f.name);
    const QString category = QString::fromUtf8(f.category);
    const QString brand = QString::fromUtf8(f.brand);
    const QStringList texts = {category, brand, barcode, name, unit, QStringLiteral("散装"),
                               brand + QStringLiteral("农产品有限公司"), QStringLiteral("中国"),
                               QStringLiteral("7天"), QString(), QString(), QString(), QString(),
                               Suppliers().first()[5]};
    QString error = masterdata::CheckGoodsTexts(texts);
    if (error.isEmpty()) {
      error = masterdata::SaveGoodsRecords(db, nullptr, texts,
                                           {{masterdata::CategoryKind, category},
                                            {1, brand},
                                            {masterdata::UnitKind, unit},
                                            {masterdata::SpecificationKind, QStringLiteral("散装")}});
    }
    if (error.isEmpty()) {
      error = weighed::WriteWeighedGoods(db, barcode, weighed::WeighedGoods{barcode, f.unit, plu});
    }
    if (!error.isEmpty()) return error;
    ++size->goods;
    // Each line buys 30 of the article's own unit. The lines share one document, checked and
    // stored after the loop, so four articles add one purchase to the count.
    purchasing::PurchaseLine line = purchasing::NewPurchaseLine(
        {barcode, name, QString::fromUtf8(f.price), QString::fromUtf8(f.retail), QString(),
         QStringLiteral("30"), true});
    purchasing::FillFromCatalogue(db, line);
    document.lines.append(line);
  }
  QString error = purchasing::CheckPurchase(db, document, moment);
  if (error.isEmpty()) error = purchasing::StorePurchase(db, document, moment);
  if (!error.isEmpty()) return error;
  ++size->purchases;
  scale::LabelSettings labels;
  labels.enabled = true;
  labels.format = scale::LabelFormat::Amount13;
  labels.flags = {QStringLiteral("20")};
  scale::WriteLabelSettings(db, labels);
  return {};
}

// The offsets are days from today, from two days ago to twelve ahead. count goes up per memo
// written, so it stays right when a later one fails.
QString AddMemos(store::Database &db, const QDate &today, int *count) {
  const struct {
    const char *kind;
    int day;
    const char *text;
  } memos[] = {
      {"2", -2, "清泉矿泉水、牧歌纯牛奶快卖完了，周五前补货。"},
      {"3", 1, "丰收粮油：每周一上午送货，月底对账。"},
      {"1", 3, "月底盘点库存，核对冷柜里的冷冻食品。"},
      {"3", 6, "佳酿酒水：节前白酒、红酒按批发价多进一批。"},
      {"1", 9, "交电费、水费。"},
      {"2", 12, "文具开学季备货：中性笔、笔记本、文件袋。"},
  };
  for (const auto &memo : memos) {
    const QString error = memo::CreateMemo(db, QString::fromUtf8(memo.kind),
                                           today.addDays(memo.day), QString::fromUtf8(memo.text));
    if (!error.isEmpty()) return error;
    ++*count;
  }
  return {};
}

}  // namespace

// The steps build on each other: goods carry their supplier's telephone, purchases look goods up
// in the catalogue, sales need stock. progress is called without a test, so it must hold a
// function, and size must not be null.
QString FillDemoShop(store::Database &db, const QDateTime &now,
                     const std::function<void(const QString &)> &progress, DemoShopSize *size) {
  // The same shop every time, apart from its dates.
  QRandomGenerator random(24);
  *size = DemoShopSize{};
  // The routines report a refusal as text but a database failure as store::DbError; the catch
  // turns the second into the same kind of answer.
  try {
    progress(QStringLiteral("供货商……"));
    for (const QStringList &supplier : Suppliers()) {
      if (masterdata::AddSupplier(db, supplier)) ++size->suppliers;
    }

    // From here on the list keeps its length: order, taken and PickGoods hold pointers to its
    // elements.
    QList<Goods> goods = DemoGoods();
    progress(QStringLiteral("商品资料：%1 种……").arg(goods.size()));
    for (const Goods &g : goods) {
      const QStringList texts = {g.category,
                                 g.brand,
                                 g.barcode,
                                 g.name,
                                 g.unit,
                                 g.packingSize,
                                 g.brand + QStringLiteral("实业有限公司"),
                                 QStringLiteral("中国"),
                                 QStringLiteral("12个月"),
                                 QString(),
                                 QString(),
                                 QString(),
                                 QString(),
                                 Suppliers()[g.supplier][5]};
      QString error = masterdata::CheckGoodsTexts(texts);
      if (error.isEmpty()) {
        error = masterdata::SaveGoodsRecords(db, nullptr, texts,
                                             {{masterdata::CategoryKind, g.category},
                                              {1, g.brand},
                                              {masterdata::UnitKind, g.unit},
                                              {masterdata::SpecificationKind, g.packingSize}});
      }
      if (!error.isEmpty()) return error;
      ++size->goods;
    }

    // Summed once because popularity never changes: 32 goods per category and popularities adding
    // up to 48 give 1536.
    int totalWeight = 0;
    for (const Goods &g : goods) totalWeight += g.popularity;
    const QDate today = now.date();
    // Thirty days back with both ends counted makes 31 days.
    const QDate first = today.addDays(-30);
    for (QDate day = first; day <= today; day = day.addDays(1)) {
      // Opening stock on the first morning; later a weekly round of each supplier for what
      // runs low.
      const int dayIndex = int(first.daysTo(day));
      for (int supplier = 0; supplier < Suppliers().size(); ++supplier) {
        // Every supplier delivers on day 0. Afterwards row n comes when the day's remainder by 7
        // is n: row 2 on days 2, 9, 16, 23 and 30. With six suppliers, remainder 6 brings no
        // delivery.
        if (dayIndex != 0 && dayIndex % 7 != supplier % 7) continue;
        QList<Goods *> order;
        for (Goods &g : goods) {
          // The opening round takes all of the supplier's goods, as stock starts at 0; later
          // rounds take only those below 10 pieces.
          if (g.supplier == supplier && (dayIndex == 0 || g.stock < 10)) order.append(&g);
        }
        if (order.isEmpty()) continue;
        // Suppliers come three minutes apart, 07:10 to 07:25 for six, ahead of the first possible
        // sale at 07:30. The minute must stay below 60, which holds up to 17 suppliers.
        const QDateTime moment(day, QTime(7, 10 + supplier * 3));
        if (moment > now) continue;
        const QString error = StorePurchaseOf(db, order, supplier, moment, random);
        if (!error.isEmpty()) return error;
        ++size->purchases;
      }
      int daySales = 0;
      for (const QDateTime &moment : SaleMoments(day, now, random)) {
        bool stored = false;
        const QString error = StoreSaleAt(db, goods, totalWeight, moment, random, &stored);
        if (!error.isEmpty()) return error;
        if (stored) ++daySales;
      }
      size->sales += daySales;
      progress(QStringLiteral("%1：%2 笔销售（第 %3/%4 天）")
                   .arg(day.toString(QStringLiteral("yyyy-MM-dd")))
                   .arg(daySales)
                   .arg(dayIndex + 1)
                   .arg(first.daysTo(today) + 1));
    }

    progress(QStringLiteral("生鲜计重商品……"));
    // Dated now, at the end of the month. The day loop picks only from goods, so none of its sales
    // has these articles.
    if (const QString error = AddWeighedGoods(db, now, size); !error.isEmpty()) return error;

    progress(QStringLiteral("备忘录……"));
    if (const QString error = AddMemos(db, today, &size->memos); !error.isEmpty()) return error;

    progress(QStringLiteral("会员与储值……"));
    // Members are registered from the first day on, and before the counter step, whose sales use
    // them.
    const QDateTime membersSince(first, QTime(9, 0));
    if (const QString error = AddDemoMembers(db, membersSince, size); !error.isEmpty()) return error;

    QList<DemoShelfItem> shelf;
    for (const Goods &g : goods) {
      // The shelf copies the goods as they stand after the month's sales; articles with fewer than
      // 4 pieces left are kept from the later steps.
      if (g.stock >= 4) {
        shelf.append({g.barcode, g.name, g.unit, g.packingSize, g.category, g.retail, g.stock});
      }
    }
    progress(QStringLiteral("促销活动……"));
    if (const QString error = AddDemoPromotions(db, now, shelf, size); !error.isEmpty())
      return error;

    progress(QStringLiteral("收银台：收款、会员消费、折扣、退货、挂单……"));
    if (const QString error = AddDemoCounter(db, now, shelf, size); !error.isEmpty()) return error;

    progress(QStringLiteral("报损、供货商退货、盘点、采购单……"));
    if (const QString error = AddDemoBackOffice(db, now, shelf, size); !error.isEmpty())
      return error;
  } catch (const store::DbError &e) {
    return e.message();
  }
  return {};
}

}  // namespace app
