#include <QInputDialog>
#include <QtTest>

#include "fresh_database_helper.h"
#include "sales_gui_helper.h"
#include "scale/counter_scale_settings.h"
#include "scale/fake_scale_helper.h"
#include "scale/scale_label.h"
#include "store/gs1_check_digit.h"
#include "weighed/weighed_goods.h"

using namespace sales_gui;

namespace {

enum { ItemColumn = 0, PriceColumn = 2, QuantityColumn = 3, SubtotalColumn = 4 };

// Apples by the kilogram at 12.80, PLU 123, ten kilograms in stock; the shop's scale prints
// 13-digit amount labels with flag 20.
void StockApples(GuiHarness &h) {
  AddGoods(h, {{"商品条码", "2100123"}, {"商品名称", "苹果"}, {"单位", "kg"}});
  AddStock(h, {{"条码", "2100123"}, {"商品名称", "苹果"}, {"单位", "kg"}, {"进价", "8"},
               {"售价", "12.80"}, {"数量", "10"}});
  QCOMPARE(weighed::WriteWeighedGoods(
               h.Db(), "2100123", weighed::WeighedGoods{"2100123", weighed::WeightUnit::Kilogram, 123}),
           QString());
  scale::LabelSettings settings;
  settings.enabled = true;
  settings.format = scale::LabelFormat::Amount13;
  settings.flags = {"20"};
  scale::WriteLabelSettings(h.Db(), settings);
}

const QString AppleLabel = store::WithGs1CheckDigit("200012300685");  // 6.85 yuan

}  // namespace

class WeighedCounterTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  // A label puts its weight and amount on a line of its own; the same label again is asked
  // about; a label that is wrong adds nothing and says why.
  void scaleLabelsMakeLinesOfTheirOwn() {
    GuiHarness h;
    h.Start();
    StockApples(h);
    Scan(h, AppleLabel);
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 2, ItemColumn), QStringLiteral("苹果"));
    QCOMPARE(Cell(h, 3, ItemColumn), QStringLiteral("kg"));
    QCOMPARE(Cell(h, 1, PriceColumn), QStringLiteral("12.80"));
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("0.535"));
    QCOMPARE(Cell(h, 1, SubtotalColumn), QStringLiteral("6.85"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("6.85"));
    QCOMPARE(Label(h, "透明标签3"), QStringLiteral("1"));

    h.AnswerMessageBox(QMessageBox::Cancel);
    Scan(h, AppleLabel);
    QCOMPARE(Lines(h), 1);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：重复的条码秤标签没有加入本单。"));
    h.AnswerMessageBox(QMessageBox::Ok);
    Scan(h, AppleLabel);
    QVERIFY(h.AllAnswered());
    QCOMPARE(Lines(h), 2);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("13.7"));

    QString wrongCheck = AppleLabel;
    wrongCheck[12] = QChar('0' + (AppleLabel.at(12).digitValue() + 1) % 10);
    Scan(h, wrongCheck);
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 2);
    Scan(h, store::WithGs1CheckDigit("200055500685"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：标签上的PLU 00555")), qPrintable(h.StatusText()));
    QCOMPARE(Lines(h), 2);

    // A label's weight is what the customer was shown.
    QApplication::setActiveWindow(&h.Window());
    EditCell(h, 1, QuantityColumn, "1");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：条码秤标签的重量和金额不能修改；请删除此行后重新称重。"));
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("0.535"));

    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "数量"), QStringList({"0.535", "0.535"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库详单", "单项合计"), QStringList({"6.85", "6.85"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"8.93"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "总金额"), QStringList({"13.7"}));
  }

  // Weighed goods scanned by their own barcode or found by name take a typed weight; a weight
  // that is no weight adds nothing.
  void typedWeights_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");  // empty: no line
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("status");
    QTest::newRow("grams") << "0.535" << "0.535" << "6.85" << "";
    QTest::newRow("whole kilos") << "2" << "2" << "25.6" << "";
    QTest::newRow("full-width digits") << "１.５" << "1.5" << "19.2" << "";
    QTest::newRow("four decimals") << "0.5355" << "" << "" << "错误：";
    QTest::newRow("zero") << "0" << "" << "" << "错误：";
    QTest::newRow("negative") << "-1" << "" << "" << "错误：";
    QTest::newRow("too heavy") << "1000" << "" << "" << "错误：";
    QTest::newRow("letters") << "abc" << "" << "" << "错误：";
  }
  void typedWeights() {
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    QFETCH(QString, subtotal);
    QFETCH(QString, status);
    GuiHarness h;
    h.Start();
    StockApples(h);
    h.AnswerInput(typed);
    Scan(h, "2100123");
    QVERIFY(h.AllAnswered());
    if (quantity.isEmpty()) {
      QCOMPARE(Lines(h), 0);
      QVERIFY2(h.StatusText().startsWith(status), qPrintable(h.StatusText()));
      return;
    }
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, QuantityColumn), quantity);
    QCOMPARE(Cell(h, 3, ItemColumn), QStringLiteral("kg"));
    QCOMPARE(Cell(h, 1, SubtotalColumn), subtotal);
  }

  void weightsOnTheGrid() {
    GuiHarness h;
    h.Start();
    StockApples(h);
    h.CancelInput();
    Scan(h, "2100123");
    QCOMPARE(Lines(h), 0);
    QCOMPARE(h.StatusText(), QStringLiteral("提示：没有输入重量，“苹果”未加入本单。"));

    // Found by name, weighed the same way; a second weighing is a line of its own.
    h.AnswerInput("0.535");
    h.Type("编辑框2", "苹");
    auto *list = h.Find<QListWidget>("列表框3");
    QCOMPARE(list->count(), 1);
    list->setCurrentRow(0);
    QCOMPARE(Lines(h), 1);
    h.AnswerInput("1.2");
    Scan(h, "2100123");
    QCOMPARE(Lines(h), 2);
    QCOMPARE(Label(h, "标签2"), QStringLiteral("22.21"));

    // A typed weight may be corrected on the grid, to a weight only.
    // The weighing windows have closed; the main window takes the keys again.
    QApplication::setActiveWindow(&h.Window());
    EditCell(h, 1, QuantityColumn, "1.25");
    QCOMPARE(Cell(h, 1, SubtotalColumn), QStringLiteral("16"));
    EditCell(h, 1, QuantityColumn, "1.2345");
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("1.25"));
    QCOMPARE(Label(h, "标签2"), QStringLiteral("22.85"));

    h.Click("按钮2");
    QCOMPARE(h.StatusText(), QStringLiteral("提示：结账操作成功！"));
    QCOMPARE(sales_fixture::Column(h.Db(), "库存表", "数量"), QStringList({"8.215"}));
    QCOMPARE(sales_fixture::Column(h.Db(), "2019出库单", "品类数"), QStringList({"2"}));
  }

  // With a counter scale, weighed goods take its stable weight; an unstable or negative
  // reading is never taken: the weight window waits for the scale to settle (or for the
  // cashier's own figure).
  void counterScaleWeighs() {
    GuiHarness h;
    h.Start();
    StockApples(h);
    FakeScale device;
    QVERIFY(scale::WriteCounterScaleSettings(*h.Window().Shop(), device.Settings()));
    QCOMPARE(h.Window().Panels().sales->OpenCounterScale(), QString());
    auto *live = h.Find<QLabel>("秤重量标签");
    QVERIFY(live->isVisibleTo(&h.Window()));

    device.Send("ST,GS,+0000.535kg\r\n");
    QTRY_VERIFY2(live->text().contains(QStringLiteral("0.535")), qPrintable(live->text()));
    Scan(h, "2100123");
    QCOMPARE(Lines(h), 1);
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("0.535"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：已取秤上重量0.535kg。"));

    for (const QByteArray &unusable : {QByteArray("US,GS,+0000.600kg\r\n"), QByteArray("ST,GS,-0000.120kg\r\n")}) {
      device.Send(unusable);
      QTest::qWait(100);
      QString filled;
      h.AnswerWith([&](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        if (!dialog) qFatal("expected the weight window");
        filled = dialog->textValue();
        // The goods settle: the stable weight fills the box.
        device.Send("ST,GS,+0000.600kg\r\n");
        QElapsedTimer waited;
        waited.start();
        while (dialog->textValue().isEmpty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
        dialog->accept();
      });
      Scan(h, "2100123");
      QVERIFY(h.AllAnswered());
      QCOMPARE(filled, QString());
      QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("0.6"));
    }
    QCOMPARE(Lines(h), 3);

    // The scale unplugged: said, and weights are typed again.
    device.Unplug();
    QTRY_COMPARE(live->text(), QStringLiteral("秤：未连接"));
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    h.AnswerInput("1.5");
    Scan(h, "2100123");
    QVERIFY(h.AllAnswered());
    QCOMPARE(Cell(h, 1, QuantityColumn), QStringLiteral("1.5"));
  }

  // A counter scale set up on a port that is not there is said at start-up; the till sells on
  // with typed weights.
  void missingScaleIsSaidAtStartUp() {
    GuiHarness h;
    h.Start();
    scale::CounterScaleSettings settings{true, h.FilePath("no-such-port"), 9600,
                                         scale::FrameFormat::StatusAndWeight};
    QVERIFY(scale::WriteCounterScaleSettings(*h.Window().Shop(), settings));
    h.Restart();
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    QVERIFY2(h.StatusText().contains(QStringLiteral("no-such-port")), qPrintable(h.StatusText()));
    QVERIFY(!h.Find<QLabel>("秤重量标签")->isVisibleTo(&h.Window()));
  }
};

QTEST_MAIN(WeighedCounterTest)
#include "tst_weighed_counter.moc"
