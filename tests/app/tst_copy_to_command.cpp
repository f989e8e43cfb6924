#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "fresh_database_helper.h"
#include "store/database.h"
#include "store/schema.h"

// kassimo --copy-to URI --data-dir DIR, run as the program itself from a shell without a
// display: its exit code, its progress and closing lines, its refusals, and never the
// password of the address.
namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

Run RunProgram(const QStringList &arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // No display of any kind: the copy must not need one.
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KASSIMO_PROGRAM), arguments);
  if (!program.waitForFinished(120000)) qFatal("kassimo --copy-to did not finish");
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromUtf8(program.readAllStandardOutput()),
          QString::fromUtf8(program.readAllStandardError())};
}

// A tiny shop: the program's tables of 2026 and a few records.
void MakeShop(const QString &directory) {
  QString error;
  auto db = store::Database::Open(QDir(directory).filePath("data1.mdb"), &error);
  if (!db) qFatal("%s", qPrintable(error));
  store::CreateTables(*db, 2026);
  for (int i = 0; i < 3; ++i) {
    db->Exec("INSERT INTO \"库存表\" (\"条码\", \"商品名称\") VALUES (?1, ?2)",
             {QString::number(6900 + i), QStringLiteral("矿泉水\t%1").arg(i)});
  }
}

QString TestPassword() { return QUrl(qEnvironmentVariable("KASSIMO_TEST_PG")).password(); }

QString WithPassword(const QString &uri, const QString &password) {
  QUrl url(uri);
  url.setPassword(password);
  return url.toString();
}

}  // namespace

class CopyToCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { RequireTestServer(); }

  void copiesTheShopAndSaysSo() {
    QTemporaryDir dir;
    MakeShop(dir.path());
    const QString uri = FreshServerUri();
    const Run run = RunProgram({"--data-dir", dir.path(), "--copy-to", uri});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    QString error;
    auto server = store::Database::Connect(uri, &error);
    QVERIFY(server);
    QVERIFY2(run.out.contains("正在复制数据表“库存表”：3 / 3 条记录\n"), qPrintable(run.out));
    QVERIFY2(run.out.contains("正在复制数据表“2026出库详单”：0 / 0 条记录\n"), qPrintable(run.out));
    // The twelve tables of the schema, the two of promotions, the action records, the shop's
    // settings, the member PIN lock-outs, the weighed goods, the shelf labels printed, the
    // stock levels, the count in progress and its lines, the shifts in progress, the held
    // sales and the offline sales uploaded.
    QVERIFY2(run.out.contains("正在复制数据表“活动表”：0 / 0 条记录\n"), qPrintable(run.out));
    const QString closing = QStringLiteral("复制完成：25 张数据表、共 3 条记录已从 %1 复制到 %2（用时 ")
                                .arg(QDir(dir.path()).filePath("data1.mdb"), server->Describe());
    QVERIFY2(run.out.contains(closing), qPrintable(run.out));
    QVERIFY(run.out.endsWith("秒）。\n"));
    QVERIFY(!run.out.contains(TestPassword()));
    QCOMPARE(server->Query("SELECT \"商品名称\" FROM \"库存表\" ORDER BY rowid"),
             (store::Rows{{"矿泉水\t0"}, {"矿泉水\t1"}, {"矿泉水\t2"}}));
  }

  void refusesWithAReasonAndAFailingExitCode_data() {
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("expected");
    QTest::newRow("target holds a shop") << "again" << "错误：数据库 PostgreSQL kassimo@127.0.0.1:";
    QTest::newRow("no shop in the directory") << "missing" << "错误：无法打开数据文件";
    QTest::newRow("wrong password") << "password" << "错误：无法连接数据库服务器 kassimo@127.0.0.1:";
    QTest::newRow("malformed address") << "malformed" << "错误：数据库地址格式不正确";
  }
  void refusesWithAReasonAndAFailingExitCode() {
    QFETCH(QString, case_);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    if (case_ != "missing") MakeShop(dir.path());
    QString uri = FreshServerUri();
    if (case_ == "again") QCOMPARE(RunProgram({"--data-dir", dir.path(), "--copy-to", uri}).exitCode, 0);
    if (case_ == "password") uri = WithPassword(uri, "wrong-secret");
    if (case_ == "malformed") uri = "postgresql://kassimo:wrong-secret@127.0.0.1:端口/x";
    const Run run = RunProgram({"--data-dir", dir.path(), "--copy-to", uri});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(expected), qPrintable(run.err));
    QVERIFY(!run.out.contains("复制完成"));
    for (const QString &secret : {TestPassword(), QStringLiteral("wrong-secret")}) {
      QVERIFY(!run.err.contains(secret) && !run.out.contains(secret));
    }
    if (case_ == "missing") QVERIFY(!QFile::exists(QDir(dir.path()).filePath("data1.mdb")));
  }
};

QTEST_GUILESS_MAIN(CopyToCommandTest)
#include "tst_copy_to_command.moc"
