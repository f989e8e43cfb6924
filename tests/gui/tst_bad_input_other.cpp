#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "bad_input_helper.h"
#include "gui_helper.h"
#include "store/text_encoding.h"

using namespace bad_input;

// The memo board, and the pages whose boxes no rule reads yet (login, promotion, member):
// those must take anything without touching the data.
class BadInputOtherTest : public QObject {
  Q_OBJECT
  Area m_area{"memo, login, promotion and member"};

 private slots:
  void initTestCase() {
    m_area.Start();
  }
  void cleanupTestCase() { m_area.End(); }

  void memoBox_data() { AddRows({"编辑框9"}); }
  void memoBox() {
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    h.Db().Exec(QStringLiteral("DELETE FROM \"记事板\""));
    h.Click("按钮19");
    h.Type("编辑框9", text);
    const Snapshot before = Take(h.Db());
    h.Click("按钮22");
    m_area.VerifySound();
    const store::Rows stored = h.Db().Query(QStringLiteral("SELECT \"内容\" FROM \"记事板\""));
    if (!stored.isEmpty()) {
      QCOMPARE(stored, store::Rows{{text}});
      QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), QString());
      QCOMPARE(ChangedTables(before, Take(h.Db())), QStringList{"记事板"});
      return;
    }
    // Refused (too long) or nothing to create: the text stays in the box.
    QCOMPARE(Take(h.Db()), before);
    QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), text);
    if (!text.isEmpty()) {
      QVERIFY2(h.StatusText().startsWith(QStringLiteral("错误：")), qPrintable(h.StatusText()));
    }
  }

  // The box's text is kept in 备忘录.txt when the program ends, and shows again next time.
  void memoFileKeepsEveryCharacter() {
    ++Tried();
    GuiHarness h;
    h.Start();
    h.Click("按钮19");
    QString text;
    for (const Case &c : Cases()) text += c.text + QLatin1Char('\n');
    h.Type("编辑框9", text);
    h.Close();
    QFile file(h.FilePath(QStringLiteral("备忘录.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(store::FromGb18030(file.readAll()), text);
    h.Start();
    h.Click("按钮19");
    QCOMPARE(h.Find<QPlainTextEdit>("编辑框9")->toPlainText(), text);
  }

  void unreadBoxes_data() {
    // The member form is read now; its bad input is tested with the members.
    AddRows({"组合框10", "编辑框11", "活动名称", "活动商品"});
  }
  void unreadBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    ++Tried();
    GuiHarness &h = m_area.h();
    const QString button = box == "组合框10" || box == "编辑框11" ? QStringLiteral("登陆按钮")
                                                                     : QStringLiteral("活动确定");
    const Snapshot before = Take(h.Db());
    h.Type(box, text);
    h.PressEnter(box);
    h.Click(button);
    m_area.VerifySound();
    QCOMPARE(Take(h.Db()), before);
    QWidget *input = h.Find<QWidget>(box);
    if (auto *combo = qobject_cast<QComboBox *>(input)) {
      QCOMPARE(combo->currentText(), text);
    } else {
      QCOMPARE(static_cast<QLineEdit *>(input)->text(), text);
    }
  }
};

QTEST_MAIN(BadInputOtherTest)
#include "tst_bad_input_other.moc"
