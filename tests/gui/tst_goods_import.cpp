#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>


#include "gui_helper.h"
#include "imports/import_files_helper.h"
#include "imports/import_dialog.h"
#include "login_gui_helper.h"
#include "operators/password_hash.h"
#include "ui/list_view.h"

namespace {

template <class T>
T *In(QWidget *dialog, const QString &name) {
  T *control = dialog->findChild<T *>(name);
  if (control == nullptr) qFatal("control not found in the import window: %s", qPrintable(name));
  return control;
}

QString Message(QWidget *dialog) { return In<QLabel>(dialog, "导入提示")->text(); }
QStringList ListRows(QWidget *dialog, const QString &list) {
  QStringList rows;
  for (const QStringList &row : In<ui::ListView>(dialog, list)->Model()->Rows()) rows.append(row.join(u'|'));
  return rows;
}
QStringList TabTexts(QWidget *dialog) {
  auto *tabs = In<QTabWidget>(dialog, "试导入结果");
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) texts.append(tabs->tabText(i));
  return texts;
}
bool Idle(QWidget *dialog) { return !static_cast<imports::ImportDialog *>(dialog)->Busy(); }
void Press(QWidget *dialog, const QString &button) {
  QTest::mouseClick(In<QPushButton>(dialog, button), Qt::LeftButton);
}

void OpenGoodsPage(GuiHarness &h) {
  h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
  h.Click(QStringLiteral("按钮17"));
}

store::Rows Catalogue(GuiHarness &h) {
  return h.Db().Query("SELECT \"商品类别\",\"商品条码\",\"商品名称\" FROM \"商品基本信息\" ORDER BY rowid");
}

// Two goods to add, one changed price, a wrong check digit and a missing name.
const QString GoodsCsv = QStringLiteral(
    "条码,品名,类别,零售价,进价,数量,备注\r\n"
    "6901028075831,矿泉水,饮料,2,1,24,新到\r\n"
    "96385074,饼干,零食,5.9,3.5,,\r\n"
    "4006381333931,可乐,饮料,3.5,2,,涨价\r\n"
    "6901234567890,坏码,饮料,2,1,,\r\n"
    "12345670,,零食,3,,,\r\n");

}  // namespace

// The import window on the goods page, driven as the owner uses it: the file chosen, the
// preview with the guessed columns, the dry run's lists, a column chosen again, the import
// and its progress, a cancel; and what a cashier, a bad file and a re-import get.
class GoodsImportWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }

  void importFromTheGoodsPage() {
    GuiHarness h;
    h.Start();
    h.Db().Exec("INSERT INTO \"商品基本信息\" (\"商品类别\",\"商品条码\",\"商品名称\") VALUES ('饮料','4006381333931','可乐')");
    h.Db().Exec("INSERT INTO \"库存表\" (\"商品类别\",\"条码\",\"商品名称\",\"进价\",\"售价\",\"数量\") "
                "VALUES ('饮料','4006381333931','可乐','2','3','10')");
    OpenGoodsPage(h);
    h.AnswerFileDialog(WriteBytes(h.RunDirectory(), "goods.csv", Encoded(GoodsCsv, Encoding::Gb18030)));
    bool done = false;
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("导入商品窗口"));
      // The preview shows the file's header and first rows, each column's guessed field
      // above it; the dry run comes with it.
      auto *preview = In<QTableWidget>(dialog, "导入预览表");
      QCOMPARE(preview->columnCount(), 7);
      QCOMPARE(preview->horizontalHeaderItem(1)->text(), QStringLiteral("品名"));
      QCOMPARE(preview->rowCount(), 6);
      QCOMPARE(preview->item(1, 0)->text(), QStringLiteral("6901028075831"));
      QStringList guessed;
      for (int c = 1; c <= 7; ++c) guessed.append(In<QComboBox>(dialog, QStringLiteral("列对应%1").arg(c))->currentText());
      QCOMPARE(guessed, QStringList({"条码", "商品名称", "商品类别", "售价", "进价", "数量", "不导入"}));
      QTRY_VERIFY(Idle(dialog));
      QCOMPARE(TabTexts(dialog), QStringList({"新增（2）", "修改（1）", "拒绝（2）"}));
      QCOMPARE(ListRows(dialog, "修改列表"), QStringList{"4|4006381333931|可乐|售价 3 → 3.5"});
      QCOMPARE(ListRows(dialog, "拒绝列表"),
               QStringList({"5|6901234567890|坏码|条码6901234567890的校验位不正确（13位商品条码的最后一位不符）",
                            "6|12345670||缺少商品名称（百万条码库未载入，无法按条码补全）"}));
      QCOMPARE(Message(dialog), QStringLiteral("提示：试导入：将新增2种商品，修改1种，0种不变，拒绝2行"
                                               "（原因见“拒绝”一栏）。核对无误后点击“开始导入”。"));
      QCOMPARE(In<QTabWidget>(dialog, "试导入结果")->currentIndex(), 2);
      QVERIFY(In<QPushButton>(dialog, "开始导入按钮")->isEnabled());

      // The remark column is taken for the category: the column that had it gives it up, and
      // the import waits for a new dry run.
      auto *remark = In<QComboBox>(dialog, "列对应7");
      remark->setCurrentIndex(remark->findText("商品类别"));
      QCOMPARE(In<QComboBox>(dialog, "列对应3")->currentText(), QStringLiteral("不导入"));
      QVERIFY(!In<QPushButton>(dialog, "开始导入按钮")->isEnabled());
      QCOMPARE(TabTexts(dialog), QStringList({"新增（0）", "修改（0）", "拒绝（0）"}));
      QCOMPARE(Message(dialog), QStringLiteral("提示：列对应已改动，请点击“试导入”查看导入结果。"));
      Press(dialog, "试导入按钮");
      QTRY_VERIFY(Idle(dialog));
      QCOMPARE(ListRows(dialog, "新增列表").first(),
               QStringLiteral("2|6901028075831|矿泉水|商品类别 新到；商品名称 矿泉水；售价 2；进价 1；"
                              "数量 24（期初进货，供货商商品导入）"));

      Press(dialog, "开始导入按钮");
      QTRY_VERIFY(Idle(dialog));
      QVERIFY(Message(dialog).startsWith(QStringLiteral("提示：导入完成：新增2种商品，修改1种，0种不变，拒绝2行；期初库存记入进货单")));
      QCOMPARE(In<QProgressBar>(dialog, "导入进度条")->value(), 1000);
      QVERIFY(!In<QPushButton>(dialog, "开始导入按钮")->isEnabled());
      Press(dialog, "导入关闭按钮");
      done = true;
    });
    h.Click("导入商品按钮");
    QTRY_VERIFY(done);
    QVERIFY(h.StatusText().startsWith(QStringLiteral("提示：导入完成：新增2种商品")));
    QCOMPARE(Catalogue(h), store::Rows({{"涨价", "4006381333931", "可乐"},
                                        {"新到", "6901028075831", "矿泉水"},
                                        {"", "96385074", "饼干"}}));
    QCOMPARE(h.Db().Scalar("SELECT \"售价\" FROM \"库存表\" WHERE \"条码\" = '4006381333931'"), QStringLiteral("3.5"));
    // The goods list shows the imported goods.
    QCOMPARE(h.Find<ui::ListView>("超级列表框7")->RowCount(), 3);

    // The same file again opens with the columns chosen last time, and nothing to import.
    h.AnswerFileDialog(h.FilePath("goods.csv"));
    done = false;
    h.AnswerWith([&](QWidget *dialog) {
      QCOMPARE(In<QComboBox>(dialog, "列对应3")->currentText(), QStringLiteral("不导入"));
      QCOMPARE(In<QComboBox>(dialog, "列对应7")->currentText(), QStringLiteral("商品类别"));
      QTRY_VERIFY(Idle(dialog));
      QCOMPARE(Message(dialog), QStringLiteral("提示：没有需要导入的内容：3种商品与现有资料相同，拒绝2行（原因见“拒绝”一栏）。"));
      QVERIFY(!In<QPushButton>(dialog, "开始导入按钮")->isEnabled());
      Press(dialog, "导入关闭按钮");
      done = true;
    });
    h.Click("导入商品按钮");
    QTRY_VERIFY(done);
  }

  // A cancel stops after the batch being written; the window cannot be closed meanwhile, and
  // it says how far the import got, which is what the tables hold.
  void cancelFromTheWindow() {
    GuiHarness h;
    h.Start();
    QString text = QStringLiteral("条码,商品名称,售价\r\n");
    for (int i = 0; i < 4000; ++i) {
      text += QStringLiteral("%1,商品%2,3\r\n").arg(NumberedBarcode(i)).arg(i);
    }
    OpenGoodsPage(h);
    h.AnswerFileDialog(WriteBytes(h.RunDirectory(), "many.csv", text.toUtf8()));
    QString message;
    h.AnswerWith([&](QWidget *dialog) {
      QTRY_VERIFY(Idle(dialog));
      Press(dialog, "开始导入按钮");
      QVERIFY(!Idle(dialog));
      QVERIFY(!In<QPushButton>(dialog, "导入关闭按钮")->isEnabled());
      QTest::keyClick(dialog, Qt::Key_Escape);
      QVERIFY(dialog->isVisible());
      Press(dialog, "取消导入按钮");
      QTRY_VERIFY(Idle(dialog));
      message = Message(dialog);
      Press(dialog, "导入关闭按钮");
    });
    h.Click("导入商品按钮");
    QTRY_VERIFY(!message.isEmpty());
    const qint64 stored = h.Db().RecordCount("商品基本信息");
    QVERIFY2(stored % 500 == 0 && stored < 4000, qPrintable(QString::number(stored)));
    QCOMPARE(message, stored == 0 ? QStringLiteral("提示：导入已取消：没有导入任何商品，其后4000行未导入。")
                                  : QStringLiteral("提示：导入已取消：文件第%1行及之前的%2行已导入（新增%2种商品，"
                                                   "修改0种，0种不变），其后%3行未导入。")
                                        .arg(stored + 1)
                                        .arg(stored)
                                        .arg(4000 - stored));
    QCOMPARE(h.StatusText(), message);
  }

  // A file that cannot be imported says why on the status bar; no window opens, nothing
  // is stored.
  void badFilesSayWhyAndStoreNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // "sparse": 200 MB that were never written
    QTest::addColumn<QString>("message");   // the status bar begins with it
    QByteArray sealed("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    sealed.append(504, '\0');
    for (const char c : QByteArray("EncryptedPackage")) sealed.append(c).append('\0');
    sealed.append(2, '\0');
    QTest::newRow("not a spreadsheet") << "goods.csv" << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0", 10)
                                       << "错误：文件“goods.csv”不是表格文件，只能导入 .xlsx 工作簿或 .csv 文本文件。";
    QTest::newRow("password-protected") << "goods.xlsx" << sealed << "错误：文件“goods.xlsx”受密码保护";
    QTest::newRow("damaged") << "goods.xlsx" << QByteArray("PK\x03\x04\x14\0\0\0\x08\0garbage", 18)
                             << "错误：文件“goods.xlsx”";
    QTest::newRow("empty") << "goods.csv" << QByteArray() << "错误：文件“goods.csv”中没有任何内容（工作表是空的）。";
    QTest::newRow("200 MB") << "goods.csv" << QByteArray("sparse") << "错误：文件“goods.csv”太大（200 MB）";
    QTest::newRow("header only") << "goods.csv" << QByteArray("条码,商品名称\r\n")
                                 << "错误：文件“goods.csv”只有标题行，没有可导入的商品。";
    QTest::newRow("a formula") << "goods.csv" << QByteArray("条码,商品名称,售价\r\n1001,可乐,=2+1\r\n")
                               << "错误：文件“goods.csv”第2行C列是公式（=2+1），请先在表格软件中把公式转为数值再导入。";
  }
  void badFilesSayWhyAndStoreNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    OpenGoodsPage(h);
    const QStringList before = login_gui::Everything(h);
    QString path = h.FilePath(name);
    if (bytes == "sparse") {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(200LL * 1024 * 1024));
    } else {
      path = WriteBytes(h.RunDirectory(), name, bytes);
    }
    h.AnswerFileDialog(path);
    bool opened = false;
    h.AnswerWith([&](QWidget *dialog) {
      opened = true;
      static_cast<QDialog *>(dialog)->reject();
    });
    h.Click("导入商品按钮");
    QTRY_VERIFY(!h.Window().Panels().goodsImport->Reading());
    QVERIFY2(h.StatusText().startsWith(message), qPrintable(h.StatusText()));
    QVERIFY(!opened);
    h.ForgetAnswers();
    QVERIFY(h.Find<QPushButton>("导入商品按钮")->isEnabled());
    QCOMPARE(login_gui::Everything(h), before);
  }

  // Importing is the owner's: a cashier gets the refusal and no file dialog.
  void aCashierMayNotImport() {
    GuiHarness h;
    h.Start();
    login_gui::AddOwnerAndCashier(h);
    login_gui::LogIn(h, "anna", "anna1234");
    OpenGoodsPage(h);
    h.AnswerFileDialog(WriteBytes(h.RunDirectory(), "goods.csv", GoodsCsv.toUtf8()));
    h.Click("导入商品按钮");
    QCOMPARE(h.StatusText(), QStringLiteral("错误：当前操作员没有此项权限。"));
    QVERIFY(!h.AllAnswered());
    h.ForgetAnswers();
    QCOMPARE(h.Db().RecordCount("商品基本信息"), 0);
  }
};

QTEST_MAIN(GoodsImportWindowTest)
#include "tst_goods_import.moc"
