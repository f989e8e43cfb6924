// The program ended from outside (kill, shutdown, Ctrl+C, a closed terminal) keeps what only
// closing the window used to write: the memo text and the list column widths.
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <unistd.h>

#include "app/session_end.h"
#include "gui_helper.h"
#include "store/ini_file.h"
#include "store/shop.h"
#include "store/text_encoding.h"

namespace {

const char ChildFlag[] = "--type-memo-and-wait";
const QString MemoText = QStringLiteral("明早补货：可乐两箱\n电费已交");

void Announce(const QByteArray &line) {
  const QByteArray text = line + '\n';
  (void)!::write(STDOUT_FILENO, text.constData(), size_t(text.size()));
}

// The child: the window wired as main() wires it, memo text typed and never saved by hand,
// optionally a question left open; then it waits to be ended from outside.
int TypeMemoAndWait(const QString &runDirectory, bool questionOpen) {
  GuiHarness h(runDirectory);
  h.Start();
  app::SaveOnSessionEnd(h.Window());
  h.Click("按钮19");
  h.Type("编辑框9", MemoText);
  if (questionOpen) {
    QTimer::singleShot(0, &h.Window(), [&h] {
      QMessageBox box(QMessageBox::Question, QStringLiteral("操作确认"),
                      QStringLiteral("点击确定删除此条记录。"),
                      QMessageBox::Ok | QMessageBox::Cancel, &h.Window());
      QTimer::singleShot(0, [] { Announce("ready"); });
      box.exec();
    });
  } else {
    QTimer::singleShot(0, [] { Announce("ready"); });
  }
  return QCoreApplication::exec();
}

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT
 private slots:
  void endedFromOutsideSavesMemoAndColumnWidths_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("questionOpen");
    QTest::newRow("SIGTERM (kill, shutdown)") << int(SIGTERM) << false;
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT) << false;
    QTest::newRow("SIGHUP (terminal or session gone)") << int(SIGHUP) << false;
    QTest::newRow("SIGTERM while a question is open") << int(SIGTERM) << true;
  }
  void endedFromOutsideSavesMemoAndColumnWidths() {
    QFETCH(int, signal);
    QFETCH(bool, questionOpen);
    QTemporaryDir dir;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {ChildFlag, dir.path(), questionOpen ? "question" : "plain"});
    QVERIFY(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("ready\n")) {
      QVERIFY2(child.waitForReadyRead(30000), output.constData());
      output += child.readAllStandardOutput();
    }
    QVERIFY(!QFileInfo::exists(dir.filePath("备忘录.txt")));

    ::kill(pid_t(child.processId()), signal);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QFile memo(dir.filePath("备忘录.txt"));
    QVERIFY(memo.open(QIODevice::ReadOnly));
    QCOMPARE(store::FromGb18030(memo.readAll()), MemoText);
    const QString config = dir.filePath("config.ini");
    QVERIFY(!store::ReadIni(config, store::ColumnWidthSection, "表5").isEmpty());
    QVERIFY(!store::ReadIni(config, store::ColumnWidthSection, "表1").isEmpty());
  }
};

int main(int argc, char **argv) {
  app::Application application(argc, argv);
  if (argc == 4 && qstrcmp(argv[1], ChildFlag) == 0) {
    return TypeMemoAndWait(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "question") == 0);
  }
  SessionEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_session_end.moc"
