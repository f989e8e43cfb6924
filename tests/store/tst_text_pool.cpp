#include <QtTest>

#include "store/repeated_cells.h"
#include "store/text_pool.h"

// Cells made into texts that share their storage: the same bytes give the very same text.
class TextPoolTest : public QObject {
  Q_OBJECT
 private slots:
  void theSameBytesGiveOneSharedText() {
    store::TextPool pool;
    const QByteArray first = QStringLiteral("饮料").toUtf8();
    const QByteArray again = QStringLiteral("饮料").toUtf8();
    const QString a = pool.Text(first);
    const QString b = pool.Text(again);
    QCOMPARE(a, QStringLiteral("饮料"));
    QCOMPARE(b.constData(), a.constData());
    const QString other = pool.Text(QByteArrayView("瓶"));
    QCOMPARE(other, QStringLiteral("瓶"));
    QVERIFY(other.constData() != a.constData());
  }

  void aNullCellIsTheNullTextAndAnEmptyOneTheEmptyText() {
    store::TextPool pool;
    QVERIFY(pool.Text(QByteArrayView()).isNull());
    const QString empty = pool.Text(QByteArrayView("", 0));
    QVERIFY(empty.isEmpty());
    QVERIFY(!empty.isNull());
  }

  void repeatedCellsReadBytesAlreadyRead() {
    store::RepeatedCells cells;
    const QString a = cells.Text(QByteArrayView("12.5"), 3);
    const QString b = cells.Text(QByteArrayView("12.5"), 3);
    QCOMPARE(b.constData(), a.constData());
    QCOMPARE(cells.Text(QByteArrayView("13"), 3), QStringLiteral("13"));
    QVERIFY(cells.Text(QByteArrayView(), 3).isNull());
  }
};

QTEST_GUILESS_MAIN(TextPoolTest)
#include "tst_text_pool.moc"
