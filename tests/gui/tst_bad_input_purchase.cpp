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

const QString Purchases = YearTable(store::PurchasesSuffix);
const QString PurchaseLines = YearTable(store::PurchaseLinesSuffix);

// The number box, then the line boxes in the order of the form.
const QStringList FormBoxes = {"进货编辑框1", "进货编辑框2", "进货编辑框3", "进货编辑框4",
                               "进货编辑框5", "进货编辑框6", "进货编辑框7"};
const QStringList GoodForm = {"P-1", "690", "牛奶", "4", "5", "4.5", "10"};

}  // namespace

class BadInputPurchaseTest : public QObject {
  Q_OBJECT
  Area m_area{"purchase form"};

  GuiHarness &h() { return m_area.h(); }

  // An empty purchase form; milk in stock (10 at 3 yuan) and in the catalogue.
  void Reset() {
    h().Click("进货取消按钮");
    store::Database &db = h().Db();
    Prepare(db, [&] {
      for (const QString &table : {Purchases, PurchaseLines, QStringLiteral("库存表"),
                                   QStringLiteral("商品基本信息")}) {
        db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(table)));
      }
      purchase_page::AddStock(h(), "690", "牛奶", "3", "5", "4", "10");
      purchase_page::AddCatalogue(h(), "690", "牛奶");
    });
    purchase_page::Open(h());
  }

 private slots:
  void initTestCase() {
    m_area.Start();
    purchase_page::AddSupplier(h(), "鲜丰食品", "水果批发");
  }
  void cleanupTestCase() { m_area.End(); }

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
    m_area.VerifySound();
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
    m_area.VerifySound();
    QCOMPARE(Take(h().Db()), before);
    if (text.isEmpty()) return;
    QStringList expected;
    if (QStringLiteral("牛奶").contains(text)) expected = {"690  牛奶  "};
    QCOMPARE(ItemTexts(list), expected);
  }

  // Each box of the form with a bad text, the others filled well: the line is listed when the
  // caret leaves the quantity, then the document is confirmed.
 private:
  void TryPurchaseForm(const QString &box, const QString &text, bool lineTotalMode) {
    ++Tried();
    Reset();
    h().ChooseItem("组合框12", lineTotalMode ? QStringLiteral("小计") : QStringLiteral("单价"));
    QStringList texts = GoodForm;
    texts[FormBoxes.indexOf(box)] = text;
    // In "小计" mode the price box holds the line's money; the unit price follows from it.
    const QString price = lineTotalMode ? purchasing::UnitPriceText(texts[3], texts[6], true) : texts[3];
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
    if (!lineTotalMode && QStringList{"进货编辑框5", "进货编辑框6", "进货编辑框7"}.contains(box) &&
        beyond.contains(text)) {
      QCOMPARE(lineStatus, purchasing::AmountMessage);
    }
    const QString money = h().Find<QLabel>("标签61")->text();
    h().AnswerMessageBox(QMessageBox::Ok);
    h().Click("进货确定按钮");
    QVERIFY(h().AllAnswered());
    m_area.VerifySound();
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
    QCOMPARE(detail[0].mid(0, 7), (QStringList{number, texts[1], texts[2], price, texts[4],
                                               texts[5], texts[6]}));
    QVERIFY2(std::isfinite(store::ReadAmount(detail[0][7])) && !detail[0][7].contains('n'),
             qPrintable(detail[0][7]));
    const qint64 old = texts[1] == "690" && texts[2] == "牛奶" ? 10 : 0;
    QCOMPARE(h().Db().Query(QStringLiteral("SELECT \"进价\",\"售价\",\"批发价\",\"数量\" FROM \"库存表\" "
                                           "WHERE \"条码\" = ?1 AND \"商品名称\" = ?2"),
                            {texts[1], texts[2]}),
             (store::Rows{{price, texts[4], texts[5],
                           QString::number(Clamped(old + QuantityOf(texts[6])))}}));
    QStringList written = ChangedTables(before, after);
    written.removeAll(QStringLiteral("商品基本信息"));
    QStringList expected = {Purchases, PurchaseLines, "库存表"};
    expected.sort();
    QCOMPARE(written, expected);
  }

 private slots:
  void purchaseForm_data() { AddRows(FormBoxes); }
  void purchaseForm() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    TryPurchaseForm(box, text, false);
  }

  // The same with the price box read as the line's money ("小计").
  void purchaseFormLineTotal_data() { AddRows({"进货编辑框4", "进货编辑框7"}); }
  void purchaseFormLineTotal() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    TryPurchaseForm(box, text, true);
  }

  // The goods listed again with a bad quantity: once merged, the quantities add up and stay in
  // range.
  void mergedQuantity_data() { AddRows({"进货编辑框7"}); }
  void mergedQuantity() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    h().ChooseItem("组合框12", QStringLiteral("单价"));
    purchase_page::EnterLine(h(), "690", "牛奶", "4", "5", "", "5");
    QCOMPARE(purchase_page::Lines(h())->RowCount(), 1);
    h().AnswerMessageBox(QMessageBox::Ok);
    purchase_page::EnterLine(h(), "690", "牛奶", "4", "5", "", text);
    // A quantity refused by the line's checks never reaches the question.
    const bool asked = h().AllAnswered();
    h().ForgetAnswers();
    QCOMPARE(purchase_page::Lines(h())->RowCount(), 1);
    const QString merged = purchase_page::Lines(h())->Cell(0, purchasing::QuantityColumn);
    QCOMPARE(merged, asked ? QString::number(Clamped(5 + QuantityOf(text))) : QStringLiteral("5"));
  }
};

QTEST_MAIN(BadInputPurchaseTest)
#include "tst_bad_input_purchase.moc"
