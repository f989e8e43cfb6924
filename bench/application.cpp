#include <QApplication>

// Benchmarks of panels build real widgets, so the suite runs inside a QApplication.
QCoreApplication *MakeBenchApplication(int &argc, char **argv) { return new QApplication(argc, argv); }
