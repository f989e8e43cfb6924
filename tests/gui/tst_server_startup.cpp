#include <QtTest>

#include "fresh_database_helper.h"
#include "gui_helper.h"
#include "store/ini_file.h"
#include "store/shop.h"

// Start-up on a server: where the address comes from, what the status bar says, and bad
// addresses ending the program with a message that names the address and never the password.
namespace {

QString TestPassword() { return QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password(); }

QByteArray FileBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

struct DatabaseVariable {
  explicit DatabaseVariable(const QString &uri) { qputenv("KASSIMO_DATABASE", uri.toUtf8()); }
  ~DatabaseVariable() { qunsetenv("KASSIMO_DATABASE"); }
};

}  // namespace

class ServerStartupTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  // The address in config.ini: the till runs on the server, says so without the password,
  // and the address is never written back in another form.
  void addressFromConfigIni() {
    GuiHarness h;
    h.ChooseDatabaseYourself();
    qunsetenv("KASSIMO_DATABASE");
    const QString uri = FreshServerUri();
    QVERIFY(store::WriteIni(h.FilePath("config.ini"), store::RunSection, "数据库", uri));
    h.Start();
    QVERIFY(!h.Window().EndRequested());
    QVERIFY2(h.StatusText().startsWith(QStringLiteral("程序启动完成。数据库：PostgreSQL kassimo@127.0.0.1:")),
             qPrintable(h.StatusText()));
    QVERIFY(!h.StatusText().contains(TestPassword()));
    QVERIFY(!QFileInfo::exists(h.FilePath("data1.mdb")));
    h.Close();
    QCOMPARE(store::ReadIni(h.FilePath("config.ini"), store::RunSection, "数据库"), uri);
    QCOMPARE(QString::fromUtf8(FileBytes(h.FilePath("config.ini"))).count(TestPassword()), 1);
  }

  // The environment wins over config.ini.
  void environmentBeforeConfigIni() {
    GuiHarness h;
    h.ChooseDatabaseYourself();
    QVERIFY(store::WriteIni(h.FilePath("config.ini"), store::RunSection, "数据库",
                            "postgresql://nobody@127.0.0.1:1/none"));
    DatabaseVariable chosen(FreshServerUri());
    h.Start();
    QVERIFY(!h.Window().EndRequested());
    QVERIFY(h.StatusText().contains("PostgreSQL"));
  }

  // Each till takes an id of its own at its first start; a till whose config.ini names the
  // id another till holds ends with how to set it, and writes nothing.
  void tillIdHeldByAnotherTillEndsTheProgram() {
    qunsetenv("KASSIMO_DATABASE");
    const QString uri = FreshServerUri();
    GuiHarness first;
    first.ChooseDatabaseYourself();
    QVERIFY(store::WriteIni(first.FilePath("config.ini"), store::RunSection, "数据库", uri));
    first.Start();
    QVERIFY(!first.Window().EndRequested());
    first.Close();
    QCOMPARE(store::ReadIni(first.FilePath("config.ini"), store::OptionSection, "收银台编号"),
             QStringLiteral("1"));

    GuiHarness second;
    second.ChooseDatabaseYourself();
    QVERIFY(store::WriteIni(second.FilePath("config.ini"), store::RunSection, "数据库", uri));
    QVERIFY(store::WriteIni(second.FilePath("config.ini"), store::OptionSection, "收银台编号", "1"));
    second.AnswerMessageBox(QMessageBox::Ok);
    second.Start();
    QVERIFY(second.Window().EndRequested());
    const QString message = second.AnsweredTexts().value(0);
    QVERIFY2(message.contains(QStringLiteral("收银台编号 1 已由另一台收银机“1号收银台”使用。")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("删去这一行由程序自动分配")), qPrintable(message));
    QCOMPARE(store::ReadIni(second.FilePath("config.ini"), store::OptionSection, "收银台编号"),
             QStringLiteral("1"));

    // A till without the line takes the next free id.
    GuiHarness third;
    third.ChooseDatabaseYourself();
    QVERIFY(store::WriteIni(third.FilePath("config.ini"), store::RunSection, "数据库", uri));
    third.Start();
    QVERIFY(!third.Window().EndRequested());
    third.Close();
    QCOMPARE(store::ReadIni(third.FilePath("config.ini"), store::OptionSection, "收银台编号"),
             QStringLiteral("2"));
  }

  void badAddressEndsTheProgramUntouched_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("check");
    QUrl wrong(qEnvironmentVariable("KASSIMO_TEST_PG"));
    wrong.setPassword("Pw-Wrong-4711");
    QTest::newRow("malformed") << "postgresql://kassimo:Pw-Bad-1@127.0.0.1:noport/shop" << "127.0.0.1"
                               << "地址的写法";
    QTest::newRow("wrong password") << wrong.toString() << "kassimo@127.0.0.1" << "密码";
    QTest::newRow("unreachable") << "postgresql://kassimo:Pw-Bad-2@127.0.0.1:1/shop" << "127.0.0.1:1"
                                 << "服务器是否在运行";
    QTest::newRow("another program's database") << QString() << "PostgreSQL kassimo@127.0.0.1"
                                                 << "其他程序";
  }
  void badAddressEndsTheProgramUntouched() {
    QFETCH(QString, uri);
    QFETCH(QString, named);
    QFETCH(QString, check);
    if (uri.isEmpty()) {
      uri = FreshServerUri();
      QString error;
      auto other = store::Database::Connect(uri, &error);
      QVERIFY2(other, qPrintable(error));
      other->Exec("CREATE TABLE invoices (id integer)");
    }
    GuiHarness h;
    h.ChooseDatabaseYourself();
    DatabaseVariable chosen(uri);
    h.AnswerMessageBox(QMessageBox::Ok);
    h.Start();
    QVERIFY(h.Window().EndRequested());
    const QString message = h.AnsweredTexts().value(0);
    QVERIFY2(message.contains(named), qPrintable(message));
    QVERIFY2(message.contains(check), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("未作任何改动")), qPrintable(message));
    for (const QString &secret : {QStringLiteral("Pw-Bad-1"), QStringLiteral("Pw-Bad-2"),
                                  QStringLiteral("Pw-Wrong-4711"), TestPassword()}) {
      QVERIFY2(!message.contains(secret), qPrintable(message));
    }
    QVERIFY(!QFileInfo::exists(h.FilePath("data1.mdb")));
    QVERIFY(!QFileInfo::exists(h.FilePath("config.ini")));
    if (QTest::currentDataTag() == QByteArray("another program's database")) {
      QString error;
      auto other = store::Database::Connect(uri, &error);
      QCOMPARE(other->Tables(), QStringList{"invoices"});
    }
  }
};

QTEST_MAIN(ServerStartupTest)
#include "tst_server_startup.moc"
