#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "bad_input_helper.h"
#include "gui_helper.h"
#include "ui/list_view.h"

using namespace bad_input;

namespace {

const QStringList SupplierBoxes = {"添加供货商编辑框1", "添加供货商编辑框2", "添加供货商编辑框3",
                                   "添加供货商编辑框4", "添加供货商编辑框5", "添加供货商编辑框6",
                                   "添加供货商编辑框7"};
const QStringList GoodSupplier = {"丰收批发", "人民路1号", "张三", "L-1", "F-1", "0571-1", "蔬菜"};

// The goods form in catalogue column order.
const QStringList GoodsBoxes = {"组合框1", "a编辑框1", "a编辑框2", "a编辑框3", "组合框2",
                                "组合框3", "a编辑框4", "a编辑框5", "a编辑框6", "a编辑框7",
                                "组合框4", "a编辑框8", "a编辑框9", "a编辑框10"};
const QStringList GoodGoods = {"饮料", "康师傅", "6901", "绿茶", "瓶", "500ml", "康师傅公司",
                               "杭州", "12个月", "避光", "容量", "500", "茶", "0571-2"};

}  // namespace

class BadInputMasterdataTest : public QObject {
  Q_OBJECT
  Area m_area{"suppliers and goods"};

 private slots:
  void initTestCase() {
    m_area.Start();
  }
  void cleanupTestCase() { m_area.End(); }

  // Each supplier box with a bad text, the other boxes filled well, then "确  定".
  void supplierForm_data() { AddRows(SupplierBoxes); }
  void supplierForm() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    h.Click("按钮3");
    h.Db().Exec(QStringLiteral("DELETE FROM \"供货商信息\""));
    h.Click("申请按钮5");
    QStringList texts = GoodSupplier;
    texts[SupplierBoxes.indexOf(box)] = text;
    for (int i = 0; i < SupplierBoxes.size(); ++i) h.Type(SupplierBoxes[i], texts[i]);
    const Snapshot before = Take(h.Db());
    h.Click("申请按钮8");
    m_area.VerifySound();
    const bool refused = (box == "添加供货商编辑框1" || box == "添加供货商编辑框2") && text.isEmpty();
    if (refused) {
      QCOMPARE(h.StatusText(), box == "添加供货商编辑框1" ? QStringLiteral("错误：供货商名称不能为空！")
                                                         : QStringLiteral("错误：供货商地址不能为空！"));
      QCOMPARE(Take(h.Db()), before);
      // The form keeps what was typed.
      QCOMPARE(h.Find<QLineEdit>("添加供货商编辑框3")->text(), texts[2]);
      return;
    }
    QCOMPARE(h.StatusText(), QStringLiteral("提示：供货商信息提交成功！"));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT * FROM \"供货商信息\"")), store::Rows{texts});
    auto *list = h.Find<ui::ListView>("超表5");
    QCOMPARE(list->Model()->Row(list->RowCount() - 1), texts);
  }

  // A supplier taken from the list into the form, one box overtyped with a bad text.
  void supplierModify_data() { AddRows(SupplierBoxes); }
  void supplierModify() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    Prepare(h.Db(), [&] {
      h.Db().Exec(QStringLiteral("DELETE FROM \"供货商信息\""));
      h.Db().Exec(QStringLiteral("INSERT INTO \"供货商信息\" VALUES (?1,?2,?3,?4,?5,?6,?7)"),
                  QVariantList(GoodSupplier.begin(), GoodSupplier.end()));
    });
    h.Click("按钮3");
    h.Click("申请按钮5");
    h.ChooseMenuItem("修改本条数据");
    h.ClickRow("超表5", 0, Qt::RightButton);
    QCOMPARE(h.Find<QLineEdit>("添加供货商编辑框1")->text(), GoodSupplier[0]);
    QStringList texts = GoodSupplier;
    texts[SupplierBoxes.indexOf(box)] = text;
    h.Type(box, text);
    const Snapshot before = Take(h.Db());
    h.Click("申请按钮8");
    m_area.VerifySound();
    if ((box == "添加供货商编辑框1" || box == "添加供货商编辑框2") && text.isEmpty()) {
      QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
      QCOMPARE(Take(h.Db()), before);
      return;
    }
    QCOMPARE(h.StatusText(), QStringLiteral("提示：供货商信息已成功修改。"));
    QCOMPARE(h.Db().Query(QStringLiteral("SELECT * FROM \"供货商信息\"")), store::Rows{texts});
    QCOMPARE(h.Find<ui::ListView>("超表5")->Model()->Row(0), texts);
  }

  // Goods taken from the list into the form ("信息修改"), one box overtyped with a bad text:
  // the catalogue record and the stock record that repeats its texts change together.
  void goodsModify_data() { AddRows(GoodsBoxes); }
  void goodsModify() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    store::Database &db = h.Db();
    QStringList columns = db.Columns(QStringLiteral("商品基本信息")).mid(0, GoodsBoxes.size());
    QStringList marks;
    for (QString &column : columns) {
      column = store::Quoted(column);
      marks.append(QStringLiteral("?%1").arg(marks.size() + 1));
    }
    Prepare(db, [&] {
      db.Exec(QStringLiteral("DELETE FROM \"商品基本信息\""));
      db.Exec(QStringLiteral("DELETE FROM \"库存表\""));
      db.Exec(QStringLiteral("INSERT INTO \"商品基本信息\" (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')),
              QVariantList(GoodGoods.begin(), GoodGoods.end()));
      db.Exec(QStringLiteral("INSERT INTO \"库存表\" (\"条码\",\"商品名称\",\"单位\",\"规格型号\",\"售价\") "
                             "VALUES ('6901','绿茶','瓶','500ml','3')"));
    });
    h.Click("按钮17");
    h.ChooseMenuItem("信息修改");
    h.ClickRow("超级列表框7", 0, Qt::RightButton);
    QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), GoodGoods[3]);
    QStringList texts = GoodGoods;
    texts[GoodsBoxes.indexOf(box)] = text;
    h.Type(box, text);
    // Leaving 组合框4 records its text in the main-parameter list whether or not the goods
    // are saved; the caret leaves before the snapshot, so only the save's own writes count.
    h.LeaveFocus(box);
    const Snapshot before = Take(db);
    h.Click("添加商品确定");
    m_area.VerifySound();
    const bool missing = (box == "a编辑框2" || box == "a编辑框3") && text.isEmpty();
    if (missing || text.contains(QLatin1Char(' '))) {
      QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
      // Named table by table, so a failure says where the refused save still wrote.
      QCOMPARE(ChangedTables(before, Take(db)).join(','), QString());
      return;
    }
    QCOMPARE(db.Query(QStringLiteral("SELECT %1 FROM \"商品基本信息\"").arg(columns.join(','))),
             store::Rows{texts});
    QCOMPARE(db.Query(QStringLiteral("SELECT \"商品类别\",\"品牌商标\",\"条码\",\"商品名称\",\"单位\","
                                     "\"规格型号\",\"主要参数\",\"参数\",\"售价\" FROM \"库存表\"")),
             (store::Rows{{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[10],
                           texts[11], "3"}}));
    QCOMPARE(h.Find<ui::ListView>("超级列表框7")->Model()->Row(0).mid(0, GoodsBoxes.size()), texts);
  }

  // The barcode box checks its text when the caret leaves it.
  void goodsBarcodeCheck_data() { AddRows({"a编辑框2"}); }
  void goodsBarcodeCheck() {
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    h.Click("按钮17");
    const Snapshot before = Take(h.Db());
    const QString status = h.StatusText();
    h.Type("a编辑框2", text);
    h.LeaveFocus("a编辑框2");
    m_area.VerifySound();
    QCOMPARE(Take(h.Db()), before);
    if (text.isEmpty()) {
      QCOMPARE(h.StatusText(), status);
    } else {
      QCOMPARE(h.StatusText(), QStringLiteral("提示：此条码信息不存在，您可以尝试在百万条码库中查找。"));
    }
  }

  // Each goods box with a bad text, the others filled well, then "确  定".
  void goodsForm_data() { AddRows(GoodsBoxes); }
  void goodsForm() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    h.Db().Exec(QStringLiteral("DELETE FROM \"商品基本信息\""));
    h.Click("按钮17");
    QStringList texts = GoodGoods;
    texts[GoodsBoxes.indexOf(box)] = text;
    for (int i = 0; i < GoodsBoxes.size(); ++i) h.Type(GoodsBoxes[i], texts[i]);
    const Snapshot before = Take(h.Db());
    h.Click("添加商品确定");
    m_area.VerifySound();
    const bool missing = (box == "a编辑框2" || box == "a编辑框3") && text.isEmpty();
    if (missing || text.contains(QLatin1Char(' '))) {
      QCOMPARE(h.StatusText(), missing ? QStringLiteral("错误：缺少重要内容。")
                                       : QStringLiteral("错误：条目中不允许存在空格。"));
      QCOMPARE(Take(h.Db()), before);
      QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), texts[3]);
      return;
    }
    // Saved: the form empties (and with it the status bar) and the list shows the new goods.
    QCOMPARE(h.StatusText(), QString());
    QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), QString());
    auto *list = h.Find<ui::ListView>("超级列表框7");
    QCOMPARE(list->Model()->Row(list->RowCount() - 1).mid(0, GoodsBoxes.size()), texts);
    const store::Rows stored = h.Db().Query(QStringLiteral("SELECT * FROM \"商品基本信息\""));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().mid(0, GoodsBoxes.size()), texts);
    // The category, unit and packing size join their lists exactly as typed.
    for (const auto &[k, column] : {QPair<int, const char *>{0, "商品类别"}, {4, "单位"}, {5, "规格型号"}}) {
      if (texts[k].isEmpty()) continue;
      QVERIFY2(!h.Db().Scalar(QStringLiteral("SELECT 1 FROM \"参数表\" WHERE %1 = ?1")
                                  .arg(store::Quoted(QString::fromUtf8(column))),
                              {texts[k]})
                    .isEmpty(),
               column);
    }
    const QStringList changed = ChangedTables(before, Take(h.Db()));
    QVERIFY2(QSet<QString>(changed.begin(), changed.end())
                 .subtract({QStringLiteral("商品基本信息"), QStringLiteral("参数表")})
                 .isEmpty(),
             qPrintable(changed.join(',')));
  }

  // The PLU of goods ticked 计重, the form otherwise good: only a number 1 … 99999 is saved
  // (with the goods), any other text is refused and nothing of the save is stored.
  void goodsPlu_data() { AddRows({"PLU编辑框"}); }
  void goodsPlu() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    Prepare(h.Db(), [&] {
      h.Db().Exec(QStringLiteral("DELETE FROM \"商品基本信息\""));
      h.Db().Exec(QStringLiteral("DELETE FROM \"计重商品\""));
    });
    h.Click("按钮17");
    for (int i = 0; i < GoodsBoxes.size(); ++i) h.Type(GoodsBoxes[i], GoodGoods[i]);
    if (!h.Find<QCheckBox>("计重选择框")->isChecked()) h.Click("计重选择框");
    h.Type(box, text);
    const Snapshot before = Take(h.Db());
    h.Click("添加商品确定");
    m_area.VerifySound();
    // Full-width digits are what a Chinese input method types for digits.
    if (text == QStringLiteral("１２３")) {
      QCOMPARE(h.StatusText(), QString());
      QCOMPARE(h.Db().Query(QStringLiteral("SELECT * FROM \"计重商品\"")),
               (store::Rows{{GoodGoods[2], "kg", "123"}}));
      QCOMPARE(h.Db().Query(QStringLiteral("SELECT \"商品条码\" FROM \"商品基本信息\"")),
               store::Rows{{GoodGoods[2]}});
      return;
    }
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")) && h.StatusText().contains("PLU"),
             qPrintable(h.StatusText()));
    QCOMPARE(ChangedTables(before, Take(h.Db())).join(','), QString());
    QCOMPARE(h.Find<QLineEdit>(box)->text(), text);
    QCOMPARE(h.Find<QLineEdit>("a编辑框3")->text(), GoodGoods[3]);
  }
};

QTEST_MAIN(BadInputMasterdataTest)
#include "tst_bad_input_masterdata.moc"
