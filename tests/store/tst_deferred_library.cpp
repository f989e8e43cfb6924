#include <QtTest>

#include "store/deferred_library.h"

// A library loaded on its first use: its functions are found then, and a library that is not
// there says so instead of taking the program down.
class DeferredLibraryTest : public QObject {
  Q_OBJECT
 private slots:
  void findsTheFunctionsOfALibraryThatIsThere() {
    // zlib: every Qt program has it.
    store::DeferredLibrary library("libz.so.1");
    using Version = const char *(*)();
    const auto version = reinterpret_cast<Version>(library.Resolve("zlibVersion"));
    QVERIFY(version != nullptr);
    QVERIFY(QByteArray(version()).startsWith("1."));
    QVERIFY(library.Problem().isEmpty());
    QCOMPARE(library.Resolve("noSuchFunctionInZlib"), nullptr);
  }

  void aMissingLibraryIsNamedAndItsFunctionsAreNotFound() {
    store::DeferredLibrary library("libkassimo-nowhere.so.9");
    QCOMPARE(library.Resolve("anything"), nullptr);
    QVERIFY(library.Problem().contains(QStringLiteral("libkassimo-nowhere.so.9")));
    // Asked again, it answers the same without trying anew.
    QCOMPARE(library.Resolve("anything"), nullptr);
    QVERIFY(library.Problem().contains(QStringLiteral("无法载入")));
  }
};

QTEST_GUILESS_MAIN(DeferredLibraryTest)
#include "tst_deferred_library.moc"
