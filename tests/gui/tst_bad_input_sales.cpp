#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "bad_input_helper.h"
#include "gui_helper.h"
#include "sales/checkout.h"
#include "sales/offer_system_price_dialog.h"
#include "sales_gui_helper.h"
#include "store/document_numbers.h"
#include "store/exact_money.h"
#include "store/schema.h"

using namespace bad_input;

namespace {

const QString Sales = YearTable(store::SalesSuffix);
const QString SaleLines = YearTable(store::SaleLinesSuffix);

enum { PriceColumn = 2, QuantityColumn = 3 };

}  // namespace

class BadInputSalesTest : public QObject {
  Q_OBJECT
  Area m_area{"sales counter"};

  GuiHarness &h() { return m_area.h(); }

  // An empty counter with milk in stock (10 at 5 yuan) and bread without a price yet.
  void Reset() {
    h().Click("按钮30");
    store::Database &db = h().Db();
    Prepare(db, [&] {
      db.Exec(QStringLiteral("DELETE FROM \"库存表\""));
      db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(Sales)));
      db.Exec(QStringLiteral("DELETE FROM %1").arg(store::Quoted(SaleLines)));
      db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\",\"商品名称\",\"单位\",\"规格型号\",\"进价\","
                             "\"售价\",\"数量\") VALUES ('690','牛奶','盒','250ml','3','5','10'),"
                             "('700','面包','个','','2','','4')"));
    });
    h().Click("图形按钮1");
  }

 private slots:
  void initTestCase() {
    m_area.Start();
  }
  void cleanupTestCase() { m_area.End(); }

  // Enter in the barcode box looks the text up; nothing matches a bad text.
  void barcodeBox_data() { AddRows({"编辑框1"}); }
  void barcodeBox() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    const Snapshot before = Take(h().Db());
    sales_gui::Scan(h(), text);
    m_area.VerifySound();
    QCOMPARE(Take(h().Db()), before);
    QCOMPARE(sales_gui::Lines(h()), 0);
    QCOMPARE(h().StatusText(), text.isEmpty() ? QStringLiteral("错误：不能查找空条码！")
                                              : QStringLiteral("错误：没有找到与此条码相关的信息。"));
    QCOMPARE(h().Find<QLineEdit>("编辑框1")->text(), QString());
  }

  // Typing in the name box lists the goods whose name holds the text.
  void nameBox_data() { AddRows({"编辑框2"}); }
  void nameBox() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    auto *list = h().Find<QListWidget>("列表框3");
    list->clear();
    const Snapshot before = Take(h().Db());
    h().Type("编辑框2", text);
    m_area.VerifySound();
    QCOMPARE(Take(h().Db()), before);
    QStringList expected;
    if (!text.isEmpty() && QStringLiteral("牛奶").contains(text)) expected = {"690  牛奶  250ml"};
    if (!text.isEmpty() && QStringLiteral("面包").contains(text)) expected.append("700  面包  ");
    QCOMPARE(list->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(list->item(i)->text(), expected[i]);
    QCOMPARE(sales_gui::Lines(h()), 0);
  }

  // The cashier overtypes the price or the quantity of a line, then checks out.
  void gridCells_data() { AddRows({"单价", "数量"}); }
  void gridCells() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    Reset();
    sales_gui::Scan(h(), "690");
    QCOMPARE(sales_gui::Lines(h()), 1);
    const int column = box == "单价" ? PriceColumn : QuantityColumn;
    sales_gui::EditCell(h(), 1, column, text);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(sales_gui::Cell(h(), 1, column), text);
    const QString price = sales_gui::Cell(h(), 1, PriceColumn);
    const QString quantity = sales_gui::Cell(h(), 1, QuantityColumn);
    const QString subtotal = sales_gui::Cell(h(), 1, 4);
    const QString total = sales_gui::Label(h(), "标签2");
    const QString number = sales_gui::Label(h(), "透明标签2");
    const Snapshot before = Take(h().Db());
    h().Click("按钮2");
    m_area.VerifySound();
    // Prices beyond single precision, and "inf" or "nan" typed as a price, are no amount to keep.
    if (box == "单价" && QStringList{"1e308", "-1e308", "1e39", "inf", "nan"}.contains(text)) {
      QCOMPARE(h().StatusText(), QStringLiteral("错误：") + sales::SaleAmountOutOfRange);
    }
    if (h().StatusText() != QStringLiteral("提示：结账操作成功！")) {
      // Refused: the program says why, the sale stays on screen and nothing is written.
      QVERIFY2(h().StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h().StatusText()));
      QCOMPARE(Take(h().Db()), before);
      QCOMPARE(sales_gui::Lines(h()), 1);
      QCOMPARE(sales_gui::Cell(h(), 1, column), text);
      return;
    }
    QCOMPARE(sales_gui::Lines(h()), 0);
    QCOMPARE(h().Db().Query(QStringLiteral("SELECT \"自动单号\",\"总金额\",\"项目数\" FROM %1")
                                .arg(store::Quoted(Sales))),
             (store::Rows{{number, total, "1"}}));
    // The detail keeps the quantity as typed and the amounts exact, as the counter read them.
    QCOMPARE(h().Db().Query(QStringLiteral("SELECT \"单号\",\"条码\",\"商品名称\",\"单价\",\"数量\","
                                           "\"单项合计\" FROM %1")
                                .arg(store::Quoted(SaleLines))),
             (store::Rows{{number, "690", "牛奶",
                           store::ThousandthsText(store::ReadThousandths(price)), quantity,
                           store::ThousandthsText(store::ReadThousandths(subtotal))}}));
    for (const QString &stored : {total, subtotal}) {
      QVERIFY2(std::isfinite(store::ReadAmount(stored)) && !stored.contains(QStringLiteral("n")),
               qPrintable(stored));
    }
    QCOMPARE(h().Db().Scalar(QStringLiteral("SELECT \"数量\" FROM \"库存表\" WHERE \"条码\" = '690'")),
             QString::number(Clamped(10 - QuantityOf(quantity))));
    QStringList written = {SaleLines, Sales, "库存表", YearTable(store::SaleSavingsSuffix),
                           YearTable(store::DocumentTillsSuffix)};
    written.sort();
    QCOMPARE(ChangedTables(before, Take(h().Db())), written);
  }

  // Goods without a price: the cashier refuses the system's price and types one.
  void customPrice_data() { AddRows({"自定义零售价"}); }
  void customPrice() {
    QFETCH(QString, text);
    ++Tried();
    Reset();
    h().AnswerMessageBox(QMessageBox::No);
    double typed = 0;
    h().AnswerWith([&typed, text](QWidget *w) {
      auto *dialog = qobject_cast<QInputDialog *>(w);
      if (!dialog) qFatal("expected the price input box");
      auto *edit = dialog->findChild<QDoubleSpinBox *>()->findChild<QLineEdit *>();
      edit->selectAll();
      edit->insert(text);
      typed = dialog->findChild<QDoubleSpinBox *>()->value();
      static_cast<QDialog *>(dialog)->accept();
    });
    // A negative price is asked for again: the cashier gives up.
    h().CancelInput();
    const Snapshot before = Take(h().Db());
    sales_gui::Scan(h(), "700");
    m_area.VerifySound();
    if (typed < 0) {
      QVERIFY(h().AllAnswered());
      QVERIFY(h().AnsweredTexts().constLast().startsWith(sales::NegativePriceMessage));
      QCOMPARE(ChangedTables(before, Take(h().Db())), QStringList());
      QCOMPARE(sales_gui::Lines(h()), 0);
      return;
    }
    QVERIFY(!h().AllAnswered());
    h().ForgetAnswers();
    // The price goes in as the price page writes one: with a price-adjustment record.
    QStringList priced = {"库存表", YearTable(store::AdjustmentsSuffix)};
    priced.sort();
    QCOMPARE(ChangedTables(before, Take(h().Db())), priced);
    const QString stored =
        h().Db().Scalar(QStringLiteral("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = '700'"));
    QCOMPARE(stored, store::ShortNumberText(static_cast<float>(typed)));
    QCOMPARE(sales_gui::Lines(h()), 1);
    QCOMPARE(sales_gui::Cell(h(), 1, PriceColumn), stored);
  }
};

QTEST_MAIN(BadInputSalesTest)
#include "tst_bad_input_sales.moc"
