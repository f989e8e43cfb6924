#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The program itself (KASSIMO_PROGRAM), run as from a shell without any display.
struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
};

inline ProgramRun RunProgramWithoutDisplay(const QStringList &arguments) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KASSIMO_DATA_DIR"}) {
    environment.remove(QString::fromLatin1(name));
  }
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KASSIMO_PROGRAM), arguments);
  if (!program.waitForFinished(300000)) qFatal("the program did not finish");
  return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
          QString::fromUtf8(program.readAllStandardOutput()),
          QString::fromUtf8(program.readAllStandardError())};
}
