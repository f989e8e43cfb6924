/*
 * Exercises the supplier page, where one form serves both adding and modifying. Tests either
 * insert rows directly and then open the page, or type into the form and save; afterwards they
 * compare the status bar, the form, the table and the list on the page. The form starts in add
 * mode, the row menu switches it to modify mode, and a save or a cancel switches it back, which
 * the heading reflects. A supplier is handled throughout as seven texts in one fixed order.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include "gui_helper.h"
#include "store/database.h"

namespace {

using Changes = QMap<int, QString>;  // input number → new text

const QString Table = QStringLiteral("供货商信息");

// The order is that of the table columns, the list columns and the form inputs. The last text
// holds a line break, so it also shows that multi-line text survives saving and loading.
QStringList Supplier(const QString &name) {
  return {name, QStringLiteral("杭州路1号"), QStringLiteral("王五"), QStringLiteral("N1"),
          QStringLiteral("F1"), QStringLiteral("0571-1"), QStringLiteral("饮料\n零食")};
}

// Inputs are numbered from 1, while the text lists are indexed from 0.
QString Input(int i) { return QStringLiteral("添加供货商编辑框%1").arg(i); }

void TypeForm(GuiHarness &h, const QStringList &texts) {
  for (int i = 0; i < 7; ++i) h.Type(Input(i + 1), texts.value(i));
}

// The seventh input is a multi-line editor and has to be looked up as a different widget type from
// the other six.
QStringList FormTexts(GuiHarness &h) {
  QStringList texts;
  for (int i = 1; i <= 6; ++i) texts.append(h.Find<QLineEdit>(Input(i))->text());
  texts.append(h.Find<QPlainTextEdit>(Input(7))->toPlainText());
  return texts;
}

// Bypasses the form and its checks. The values are matched to columns by position, and a page that
// is already open is not told about the new row.
void InsertSupplier(GuiHarness &h, const QStringList &texts) {
  h.Db().Exec(QStringLiteral("INSERT INTO \"供货商信息\" VALUES (?1,?2,?3,?4,?5,?6,?7)"),
              {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
}

// Sorted by rowid, that is in the order of insertion here, so the result can be compared directly
// with the list.
store::Rows Records(GuiHarness &h) {
  return h.Db().Query(QStringLiteral("SELECT * FROM \"供货商信息\" ORDER BY rowid"));
}

ui::ListView *List(GuiHarness &h) { return h.Find<ui::ListView>(QStringLiteral("超表5")); }

void OpenPage(GuiHarness &h) {
  h.Find<QTabWidget>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
  h.Click(QStringLiteral("按钮3"));
}

// Right click on a row (-1: empty space) and "修改本条数据".
void TakeRow(GuiHarness &h, int row) {
  // Chosen in advance, because the menu opens during the click.
  h.ChooseMenuItem(QStringLiteral("修改本条数据"));
  h.ClickRow(QStringLiteral("超表5"), row, Qt::RightButton);
}

QString Heading(GuiHarness &h) { return h.Find<QLabel>(QStringLiteral("标签26"))->text(); }

}  // namespace

class SuppliersTest : public QObject {
  Q_OBJECT
 private slots:
  void pageListsEverySupplierOnce() {
    GuiHarness h;
    h.Start();
    InsertSupplier(h, Supplier("甲公司"));
    InsertSupplier(h, Supplier("乙公司"));
    OpenPage(h);
    // Opening the page a second time must refill the list, not append the same suppliers again.
    OpenPage(h);
    QCOMPARE(List(h)->Model()->Rows(), (QList<QStringList>{Supplier("甲公司"), Supplier("乙公司")}));
    QCOMPARE(List(h)->Model()->ColumnTitles(),
             (QStringList{"名称", "地址", "法人代表", "营业执照号", "食品流通许可证", "电话", "主业务"}));
    QCOMPARE(Heading(h), QStringLiteral("新增供货商信息"));
  }

  void refusedFormStaysAsTyped_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    // A completely empty form has its own message, so that check must come before the one for the
    // missing name.
    QTest::newRow("nothing typed") << QStringList(7, QString())
                                   << "错误：您还没有填入任何内容，信息无法提交！";
    QTest::newRow("no name") << QStringList{"", "路1号", "王五", "", "", "", ""}
                             << "错误：供货商名称不能为空！";
    QTest::newRow("no address") << QStringList{"甲公司", "", "", "", "", "0571", ""}
                                << "错误：供货商地址不能为空！";
  }
  void refusedFormStaysAsTyped() {
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    GuiHarness h;
    h.Start();
    OpenPage(h);
    TypeForm(h, texts);
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), message);
    // A refused form keeps what was typed, so the user can complete it.
    QCOMPARE(FormTexts(h), texts);
    QVERIFY(Records(h).isEmpty());
    QCOMPARE(List(h)->RowCount(), 0);
  }

  void addKeepsExactNamesUnique() {
    GuiHarness h;
    h.Start();
    OpenPage(h);
    TypeForm(h, Supplier("甲公司"));
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：供货商信息提交成功！"));
    QCOMPARE(List(h)->Model()->Rows(), QList<QStringList>{Supplier("甲公司")});
    QCOMPARE(FormTexts(h), QStringList(7, QString()));

    TypeForm(h, Supplier("甲公司"));
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), QStringLiteral("供货商信息添加失败。"));
    QCOMPARE(List(h)->RowCount(), 1);
    // Unlike a form refused for a missing field, one that fails on a duplicate name is emptied.
    QCOMPARE(FormTexts(h), QStringList(7, QString()));

    // The trailing blank makes this a different name: names are compared exactly, without
    // trimming.
    TypeForm(h, Supplier("甲公司 "));
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), QStringLiteral("提示：供货商信息提交成功！"));
    QCOMPARE(Records(h), (QList<QStringList>{Supplier("甲公司"), Supplier("甲公司 ")}));
    QCOMPARE(List(h)->Model()->Rows(), Records(h));
  }

  // A save in modify mode may change two of the seven fields at most. Phone and main business
  // pass; name, address and phone are three, so the whole change is dropped and the row stays as
  // it was.
  void modifyChangesAtMostTwoFields_data() {
    QTest::addColumn<Changes>("changes");  // input number → new text
    QTest::addColumn<bool>("modified");
    QTest::newRow("phone and main business")
        << Changes{{6, "88888888"}, {7, "日化"}} << true;
    QTest::newRow("name, address and phone")
        << Changes{{1, "丙公司"}, {2, "新路9号"}, {6, "77777777"}} << false;
    // One changed field is within the limit, and the rename goes through although the first
    // supplier already has that name.
    QTest::newRow("renamed to the other supplier") << Changes{{1, "甲公司"}} << true;
  }
  void modifyChangesAtMostTwoFields() {
    QFETCH(Changes, changes);
    QFETCH(bool, modified);
    GuiHarness h;
    h.Start();
    InsertSupplier(h, Supplier("甲公司"));
    InsertSupplier(h, Supplier("乙公司"));
    OpenPage(h);
    TakeRow(h, 1);
    QCOMPARE(FormTexts(h), Supplier("乙公司"));
    QCOMPARE(Heading(h), QStringLiteral("修改供货商信息"));

    QStringList texts = Supplier("乙公司");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
      h.Type(Input(it.key()), it.value());
      // Builds the expected row alongside the typing; the keys count from 1, hence the - 1.
      texts[it.key() - 1] = it.value();
    }
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), modified ? QStringLiteral("提示：供货商信息已成功修改。")
                                      : QStringLiteral("错误：供货商信息修改失败。"));
    // The form is emptied and returns to add mode whether or not the change was accepted.
    QCOMPARE(Heading(h), QStringLiteral("新增供货商信息"));
    QCOMPARE(FormTexts(h), QStringList(7, QString()));
    const QList<QStringList> expected{Supplier("甲公司"), modified ? texts : Supplier("乙公司")};
    QCOMPARE(Records(h), expected);
    QCOMPARE(List(h)->Model()->Rows(), expected);

    // Back in add mode: the next save adds.
    TypeForm(h, Supplier("丁公司"));
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(Records(h).size(), 3);
  }

  void modifyWithoutARowChangesNothing() {
    GuiHarness h;
    h.Start();
    InsertSupplier(h, Supplier("甲公司"));
    OpenPage(h);
    TakeRow(h, 0);
    // The click on empty space replaces the row taken before: the form is emptied but stays in
    // modify mode with no row behind it.
    TakeRow(h, -1);
    QCOMPARE(FormTexts(h), QStringList(7, QString()));
    QCOMPARE(Heading(h), QStringLiteral("修改供货商信息"));
    TypeForm(h, Supplier("甲公司"));
    h.Click(QStringLiteral("申请按钮8"));
    QCOMPARE(h.StatusText(), QStringLiteral("错误：供货商信息修改失败。"));
    // With no row to modify, the save must neither change the supplier taken earlier nor fall back
    // to adding one.
    QCOMPARE(Records(h), QList<QStringList>{Supplier("甲公司")});
    QCOMPARE(List(h)->Model()->Rows(), QList<QStringList>{Supplier("甲公司")});
  }

  void cancelEmptiesTheFormAndReturnsToAddMode() {
    GuiHarness h;
    h.Start();
    InsertSupplier(h, Supplier("甲公司"));
    OpenPage(h);
    TakeRow(h, 0);
    h.Click(QStringLiteral("申请按钮5"));
    QCOMPARE(FormTexts(h), QStringList(7, QString()));
    QCOMPARE(Heading(h), QStringLiteral("新增供货商信息"));
    TypeForm(h, Supplier("乙公司"));
    h.Click(QStringLiteral("申请按钮8"));
    // Had the cancel kept the taken row, this save would have been treated as a change to 甲公司
    // instead of adding a second supplier.
    QCOMPARE(Records(h), (QList<QStringList>{Supplier("甲公司"), Supplier("乙公司")}));
  }
};

QTEST_MAIN(SuppliersTest)
#include "tst_suppliers.moc"
