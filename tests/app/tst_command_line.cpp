#include <QtTest>
#include <vector>

#include "app/command_line.h"
#include "program_run_helper.h"

// The commands that end without a window: recognised before the application starts, and run
// from a shell with no display at all.
class CommandLineTest : public QObject {
  Q_OBJECT
 private slots:
  void recognisesTheCommandsWithoutWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withoutWindow");
    QTest::newRow("no arguments") << QStringList{} << false;
    QTest::newRow("run directory only") << QStringList{"--data-dir", "/tmp/x"} << false;
    QTest::newRow("server") << QStringList{"--database", "postgresql://a@b/c"} << false;
    QTest::newRow("copy") << QStringList{"--copy-to", "postgresql://a@b/c"} << true;
    QTest::newRow("copy with =") << QStringList{"--copy-to=postgresql://a@b/c"} << true;
    QTest::newRow("demo") << QStringList{"--demo", "/tmp/demo"} << true;
    QTest::newRow("demo with =") << QStringList{"--demo=/tmp/demo"} << true;
    QTest::newRow("version") << QStringList{"--version"} << true;
    QTest::newRow("short version") << QStringList{"-v"} << true;
    QTest::newRow("help") << QStringList{"--data-dir", "x", "--help"} << true;
    QTest::newRow("short help") << QStringList{"-h"} << true;
    QTest::newRow("a directory named like an option")
        << QStringList{"--data-dir", "--demox"} << false;
    QTest::newRow("after the end of options") << QStringList{"--", "--version"} << false;
  }
  void recognisesTheCommandsWithoutWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, withoutWindow);
    std::vector<QByteArray> storage{QByteArray("kassimo")};
    for (const QString &argument : arguments) storage.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : storage) argv.push_back(argument.data());
    QCOMPARE(app::RunsWithoutWindow(int(argv.size()), argv.data()), withoutWindow);
  }

  void printsTheProjectVersion_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("long") << "--version";
    QTest::newRow("short") << "-v";
  }
  void printsTheProjectVersion() {
    QFETCH(QString, option);
    const ProgramRun run = RunProgramWithoutDisplay({option});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("kassimo " KASSIMO_VERSION "\n"));
    QVERIFY(
        QString::fromLatin1(KASSIMO_VERSION).contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+$")));
  }

  void helpNamesEveryCommand() {
    const ProgramRun run = RunProgramWithoutDisplay({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char *option : {"--data-dir", "--database", "--copy-to", "--demo", "--version"}) {
      QVERIFY2(run.out.contains(QString::fromLatin1(option)), qPrintable(run.out));
    }
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
