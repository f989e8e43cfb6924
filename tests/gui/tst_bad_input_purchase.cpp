#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "bad_input_helper.h"
#include "gui_helper.h"
#include "list_row_helper.h"
#include "purchase_page_helper.h"
#include "purchasing/add_purchase_line.h"
#include "purchasing/confirm_purchase.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/schema.h"

using namespace bad_input;

namespace {

const QDateTime Moment(QDate(2026, 3, 5), QTime(10, 0, 0));
const QString Purchases = store::YearTableName(2026, store::PurchasesSuffix);
const QString PurchaseLines = store::YearTableName(2026, store::PurchaseLinesSuffix);

// The number box, then the line boxes in the order of the form.
const QStringList FormBoxes = {"进货编辑框1", "进货编辑框2", "进货编辑框3", "进货编辑框4",
                               "进货编辑框5", "进货编辑框6", "进货编辑框7"};
const QStringList GoodForm = {"P-1", "690", "牛奶", "4", "5", "4.5", "10"};

}  // namespace

class BadInputPurchaseTest : public QObject {
  Q_OBJECT
  std::unique_ptr<GuiHarness> m_h;
  QStringList m_tables;

  GuiHarness &h() { return *m_h; }

  // An empty purchase form; milk in stock (10 at 3 yuan) and in the catalogue.
  void Reset() {
    h().Click("进货取消按钮");
    store::Database &db = h().Db();
    for (const QString &table : {Purchases, PurchaseLines, QStringLiteral("库存表"),
                                 QStringLiteral("商品基本信息")}) {
      db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(table)));
    }
    purchase_page::AddStock(h(), "690", "牛奶", "3", "5", "4", "10");
    purchase_page::AddCatalogue(h(), "690", "牛奶");
    purchase_page::Open(h());
  }

 private slots:
  void initTestCase() {
    store::PinClockForTesting(Moment);
    m_h = std::make_unique<GuiHarness>();
    h().Start();
    store::EnsureYearTables(h().Db(), 2026);
    purchase_page::AddSupplier(h(), "鲜丰食品", "水果批发");
    m_tables = Tables(h().Db());
  }
  void cleanupTestCase() {
    m_h.reset();
    store::PinClockForTesting({});
    ReportTried("purchase form");
  }

  // Enter in the barcode box looks the goods up; a bad text finds none and empties the line.
  void barcodeLookup_data() { AddRows({"进货编辑框2"}); }
  void barcodeLookup() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    h().Type("进货编辑框3", "旧名");
    const Snapshot before = Take(h().Db());
    h().Type("进货编辑框2", text);
    h().PressEnter("进货编辑框2");
    VerifySound(h().Db(), m_tables);
    QCOMPARE(Take(h().Db()), before);
    QCOMPARE(h().Find<QLineEdit>("进货编辑框3")->text(),
             text.isEmpty() ? QStringLiteral("旧名") : QString());
    QCOMPARE(purchase_page::Lines(h())->RowCount(), 0);
  }

  // Typing in the name box lists the catalogue goods whose name holds the text.
  void quickSearch_data() { AddRows({"进货编辑框3"}); }
  void quickSearch() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    auto *list = h().Find<QListWidget>("列表框1");
    const Snapshot before = Take(h().Db());
    h().Type("进货编辑框3", text);
    VerifySound(h().Db(), m_tables);
    QCOMPARE(Take(h().Db()), before);
    if (text.isEmpty()) return;
    QStringList expected;
    if (QStringLiteral("牛奶").contains(text)) expected = {"690  牛奶  "};
    QCOMPARE(ItemTexts(list), expected);
  }

  // Each box of the form with a bad text, the others filled well: the line is listed when the
  // caret leaves the quantity, then the document is confirmed.
  void purchaseForm_data() { AddRows(FormBoxes); }
  void purchaseForm() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    Reset();
    QStringList texts = GoodForm;
    texts[FormBoxes.indexOf(box)] = text;
    const Snapshot before = Take(h().Db());
    purchase_page::ChooseSupplier(h(), "鲜丰食品");
    h().Type("进货编辑框1", texts[0]);
    purchase_page::EnterLine(h(), texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    const QString lineStatus = h().StatusText();
    const bool listed = purchase_page::Lines(h())->RowCount() == 1;
    if (!listed) {
      // Still on the form: a refused line says why, an incomplete one (a required box empty)
      // waits for the rest.
      QCOMPARE(purchase_page::Inputs(h()), texts.mid(1));
      const bool incomplete = text.isEmpty() && box != "进货编辑框1" && box != "进货编辑框6";
      if (!incomplete) {
        QVERIFY2(lineStatus.startsWith(QStringLiteral("错误：")), qPrintable(lineStatus));
      }
    }
    // Selling prices and line totals beyond single precision are refused with their own message.
    const QStringList beyond = {"1e308", "1e39"};
    if (QStringList{"进货编辑框5", "进货编辑框6", "进货编辑框7"}.contains(box) && beyond.contains(text)) {
      QCOMPARE(lineStatus, purchasing::AmountMessage);
    }
    const QString money = h().Find<QLabel>("标签61")->text();
    h().AnswerMessageBox(QMessageBox::Ok);
    h().Click("进货确定按钮");
    QVERIFY(h().AllAnswered());
    VerifySound(h().Db(), m_tables);
    const Snapshot after = Take(h().Db());
    if (!listed) {
      QCOMPARE(h().StatusText(), purchasing::NoLinesMessage);
      QCOMPARE(after, before);
      return;
    }
    if (h().StatusText() != purchasing::PurchaseSavedMessage) {
      QVERIFY2(!h().StatusText().isEmpty(), "a refusal without a message");
      QCOMPARE(after, before);
      QCOMPARE(purchase_page::Lines(h())->RowCount(), 1);
      return;
    }
    // Stored exactly as typed; the amounts in the stock book's reading.
    const QString number = texts[0].isEmpty() ? QString() : texts[0];
    const store::Rows header = h().Db().Query(
        QStringLiteral("SELECT \"货单号\",\"供货商\",\"品类数\",\"总金额\" FROM %1").arg(store::Quoted(Purchases)));
    QCOMPARE(header, (store::Rows{{number, "鲜丰食品", "1", header.value(0).value(3)}}));
    QVERIFY2(std::isfinite(store::ReadAmount(header[0][3])) && !header[0][3].contains('n'),
             qPrintable(header[0][3]));
    QVERIFY2(money.contains(header[0][3]), qPrintable(money + " / " + header[0][3]));
    const store::Rows detail = h().Db().Query(
        QStringLiteral("SELECT \"单号\",\"条码\",\"商品名称\",\"进价\",\"零售价\",\"批发价\",\"数量\",\"小计\" "
                       "FROM %1").arg(store::Quoted(PurchaseLines)));
    QCOMPARE(detail.size(), 1);
    QCOMPARE(detail[0].mid(0, 7), (QStringList{number, texts[1], texts[2], texts[3], texts[4],
                                               texts[5], texts[6]}));
    QVERIFY2(std::isfinite(store::ReadAmount(detail[0][7])) && !detail[0][7].contains('n'),
             qPrintable(detail[0][7]));
    const qint64 old = texts[1] == "690" && texts[2] == "牛奶" ? 10 : 0;
    QCOMPARE(h().Db().Query(QStringLiteral("SELECT \"进价\",\"售价\",\"批发价\",\"数量\" FROM \"库存表\" "
                                           "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2"),
                            {texts[1], texts[2]}),
             (store::Rows{{texts[3], texts[4], texts[5],
                           QString::number(Clamped(old + QuantityOf(texts[6])))}}));
    QStringList written = ChangedTables(before, after);
    written.removeAll(QStringLiteral("商品基本信息"));
    QStringList expected = {Purchases, PurchaseLines, "库存表"};
    expected.sort();
    QCOMPARE(written, expected);
  }
};

QTEST_MAIN(BadInputPurchaseTest)
#include "tst_bad_input_purchase.moc"
