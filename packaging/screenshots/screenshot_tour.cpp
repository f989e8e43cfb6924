// kassimo_screenshots RUN_DIR OUT_DIR: opens the real main window on a (demo) shop, walks the
// pages a new user looks at first, as a user would, and saves a picture of the window on each
// into OUT_DIR. scripts/screenshots.sh runs it under Xvfb for the README's pictures.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "app/application.h"
#include "app/main_window.h"
#include "app/run_directory.h"
#include "held/held_sales_dialog.h"
#include "imports/import_dialog.h"
#include "reorder/purchase_suggestions_dialog.h"
#include "reorder/stock_levels.h"
#include "store/clock.h"
#include "store/gs1_check_digit.h"
#include "store/value_text.h"
#include "store/exact_money.h"

namespace {

void Settle(int ms = 300) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The ribbon shows the tab that carries the button, then the button is clicked.
void Open(MainWindow &window, QPushButton *button) {
  QTabWidget *ribbon = window.Form().ribbonTabs;
  for (int i = 0; i < ribbon->count(); ++i) {
    if (ribbon->widget(i)->isAncestorOf(button)) ribbon->setCurrentIndex(i);
  }
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
}

void Type(QLineEdit *box, const QString &text) {
  box->setFocus();
  box->selectAll();
  box->del();
  QTest::keyClicks(box, text);
}

bool Save(MainWindow &window, const QString &directory, const QString &name) {
  Settle(500);
  const QString path = QDir(directory).filePath(name + QStringLiteral(".png"));
  if (!window.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s  (%s)\n", qPrintable(path), qPrintable(window.Form().statusBar->text()));
  return true;
}

QStringList Barcodes(MainWindow &window, const QString &category, int count) {
  QStringList codes;
  for (const store::Row &row : window.Shop()->db.Query(
           QStringLiteral(
               "SELECT \"条码\" FROM \"库存表\" WHERE \"商品类别\" = ?1 AND \"数量\" <> '0' "
               "ORDER BY rowid LIMIT ?2"),
           {category, count})) {
    codes.append(row.value(0));
  }
  return codes;
}

// The demo shop's scale label (flag 20, 13 digits) of a PLU for an amount in fen.
QString ScaleLabel(int plu, int fen) {
  return store::WithGs1CheckDigit(
      QStringLiteral("20%1%2").arg(plu, 5, 10, QLatin1Char('0')).arg(fen, 5, 10, QLatin1Char('0')));
}

// A price list from a supplier in the import window: three new goods, two new prices for
// goods of the shop, and the rows the import refuses, with the refused ones shown.
bool SaveImportPreview(MainWindow &window, const QString &directory) {
  QTemporaryDir files;
  QStringList lines = {QStringLiteral("条码,品名,类别,进价,零售价,库存,供应商")};
  lines << QStringLiteral("6901028075831,农夫矿泉水550ml,饮料,0.9,2,48,城东副食品批发部")
        << QStringLiteral("6920584471017,苏打饼干,零食,3.2,5.5,24,城东副食品批发部")
        << QStringLiteral("6902538005141,原味酸奶,乳制品,2.6,4.5,12,城东副食品批发部");
  for (const store::Row &row : window.Shop()->db.Query(
           QStringLiteral("SELECT \"条码\", \"商品名称\", \"商品类别\", \"售价\" FROM \"库存表\" "
                          "WHERE \"商品类别\" = ?1 ORDER BY rowid LIMIT 2"),
           {QStringLiteral("饮料")})) {
    lines << QStringLiteral("%1,%2,%3,,%4,,").arg(row.value(0), row.value(1), row.value(2),
                                                  store::ThousandthsText(store::ReadThousandths(row.value(3)) + 500));
  }
  lines << QStringLiteral("6901234567890,柠檬茶,饮料,1.5,3,24,城东副食品批发部")
        << QStringLiteral("6903148042441,,日用品,4,6.5,10,城东副食品批发部")
        << QStringLiteral("6921168509256,绿茶500ml,饮料,1.8,-3,24,城东副食品批发部")
        << QStringLiteral("6920584471017,苏打饼干（大）,零食,5,8,12,城东副食品批发部");
  QFile csv(QDir(files.path()).filePath(QStringLiteral("供货商价目表.csv")));
  if (!csv.open(QIODevice::WriteOnly) || csv.write(lines.join(QStringLiteral("\r\n")).toUtf8()) < 0) return false;
  csv.close();
  bool shot = false;
  bool saved = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto *import = qobject_cast<imports::ImportDialog *>(QApplication::activeModalWidget());
    if (import == nullptr || import->Busy()) return;
    watch.stop();
    Settle(500);
    // The screen itself, as `import -window root` takes it, cut to the main window: the
    // import window stands over the goods page it was opened from.
    const QString path = QDir(directory).filePath(QStringLiteral("import-preview.png"));
    const QRect area = window.frameGeometry();
    saved = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    std::printf("%s  (%s)\n", qPrintable(path), qPrintable(import->LastMessage()));
    shot = true;
    import->reject();
  });
  watch.start(100);
  window.Panels().goodsImport->ImportFile(csv.fileName());
  QElapsedTimer waited;
  waited.start();
  while (!shot && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!shot) std::fprintf(stderr, "the import window did not open: %s\n", qPrintable(window.Form().statusBar->text()));
  return saved;
}

// The purchase suggestions over the stock page: two goods given levels (one of them below),
// the others proposed from the month's sales.
bool SaveSuggestions(MainWindow &window, const QString &directory) {
  store::Database &db = window.Shop()->db;
  const store::Rows goods = db.Query(QStringLiteral(
      "SELECT \"条码\", \"商品名称\", \"数量\" FROM \"库存表\" WHERE \"商品类别\" = '饮料' "
      "ORDER BY rowid LIMIT 2"));
  for (const store::Row &row : goods) {
    const qint64 stock = store::ReadThousandths(row.value(2)) / 1000;
    reorder::SaveStockLevel(db, {row.value(0), row.value(1)}, QString::number(stock + 6),
                            QString::number(stock + 30));
  }
  Open(window, window.Form().currentStockButton);
  bool shot = false;
  bool saved = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto *dialog = qobject_cast<reorder::PurchaseSuggestionsDialog *>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    watch.stop();
    dialog->resize(1180, 640);
    // Two weeks of cover, and the drafts made from them listed below.
    if (auto *cover = dialog->findChild<QLineEdit *>(QStringLiteral("备货天数编辑框"))) Type(cover, QStringLiteral("14"));
    dialog->Suggest();
    dialog->MakeOrders();
    Settle(500);
    const QString path = QDir(directory).filePath(QStringLiteral("purchase-suggestions.png"));
    const QRect area = dialog->frameGeometry();
    saved = dialog->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    std::printf("%s\n", qPrintable(path));
    shot = true;
    dialog->reject();
  });
  watch.start(100);
  window.Panels().reorder->OpenSuggestions();
  if (!shot) std::fprintf(stderr, "the suggestions did not open: %s\n", qPrintable(window.Form().statusBar->text()));
  return saved;
}

// The 取单 list over the sale page: the sale on the grid parked, two more parked after it (one
// of them the day before yesterday, so its note shows), the list opened with F7's button.
bool SaveHeldSales(MainWindow &window, const QString &directory) {
  ui::SalesPage &p = window.Form().sales;
  QTest::mouseClick(p.holdButton, Qt::LeftButton);
  for (const QStringList &sale :
       {Barcodes(window, QStringLiteral("零食"), 3), Barcodes(window, QStringLiteral("饮料"), 2)}) {
    for (const QString &code : sale) {
      Type(p.barcodeBox, code);
      QTest::keyClick(p.barcodeBox, Qt::Key_Return);
      Settle(100);
    }
    QTest::mouseClick(p.holdButton, Qt::LeftButton);
    Settle(100);
  }
  window.Shop()->db.Exec(QStringLiteral("UPDATE \"挂单\" SET \"挂单时间\" = ?1 WHERE rowid = "
                                        "(SELECT MIN(rowid) FROM \"挂单\")"),
                         {store::DateTimeText(store::Now().addDays(-2))});
  bool saved = false;
  bool shot = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto *list = qobject_cast<held::HeldSalesDialog *>(QApplication::activeModalWidget());
    if (list == nullptr) return;
    watch.stop();
    // The window and the list over it, each drawn as it stands.
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(list->geometry().topLeft() - window.geometry().topLeft(), list->grab());
    painter.end();
    const QString path = QDir(directory).filePath(QStringLiteral("held-sales.png"));
    saved = picture.save(path);
    std::printf("%s\n", qPrintable(path));
    shot = true;
    list->reject();
  });
  watch.start(50);
  QTest::mouseClick(p.recallButton, Qt::LeftButton);
  if (!shot)
    std::fprintf(stderr, "the held sales did not show: %s\n",
                 qPrintable(window.Form().statusBar->text()));
  return saved;
}

}  // namespace

int main(int argc, char *argv[]) {
  app::Application application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kassimo"));
  if (argc != 3) {
    std::fprintf(stderr, "usage: kassimo_screenshots RUN_DIR OUT_DIR\n");
    return 2;
  }
  const QString outDirectory = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outDirectory);
  QString error;
  const QString runDirectory = app::PrepareRunDirectory(QString::fromLocal8Bit(argv[1]), &error);
  if (runDirectory.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  // A message box would stop the tour: it is named and closed, and the tour fails at the end.
  bool dialogSeen = false;
  QTimer dialogWatch;
  QObject::connect(&dialogWatch, &QTimer::timeout, [&] {
    if (QWidget *modal = QApplication::activeModalWidget()) {
      auto *box = qobject_cast<QMessageBox *>(modal);
      std::fprintf(stderr, "unexpected dialog: %s\n",
                   qPrintable(box ? box->text() : modal->windowTitle()));
      dialogSeen = true;
      modal->close();
    }
  });
  dialogWatch.start(200);

  MainWindow window(runDirectory);
  if (window.EndRequested()) return 1;
  window.show();
  window.resize(1280, 800);
  Settle(1000);
  ui::MainForm &f = window.Form();
  const QDate today = store::Now().date();
  bool saved = true;

  // A sale half-way: a few goods scanned, one of them twice.
  Open(window, f.retailButton);
  QStringList scanned = Barcodes(window, QStringLiteral("饮料"), 3) +
                        Barcodes(window, QStringLiteral("零食"), 2) +
                        Barcodes(window, QStringLiteral("乳制品"), 1);
  if (!scanned.isEmpty()) scanned.append(scanned.first());
  for (const QString &code : scanned) {
    Type(f.sales.barcodeBox, code);
    QTest::keyClick(f.sales.barcodeBox, Qt::Key_Return);
    Settle(100);
  }
  saved = Save(window, outDirectory, QStringLiteral("sale")) && saved;

  // Fresh goods at the counter: two scale labels (apples by the kilogram, loose sunflower
  // seeds by the 斤) beside a drink scanned by its own barcode.
  QTest::mouseClick(f.sales.cancelSaleButton, Qt::LeftButton);
  Settle();
  QStringList counter = {ScaleLabel(1, 685), ScaleLabel(4, 1110)};
  counter += Barcodes(window, QStringLiteral("饮料"), 1);
  for (const QString &code : counter) {
    Type(f.sales.barcodeBox, code);
    QTest::keyClick(f.sales.barcodeBox, Qt::Key_Return);
    Settle(100);
  }
  saved = Save(window, outDirectory, QStringLiteral("weighed-sale")) && saved;
  saved = SaveHeldSales(window, outDirectory) && saved;

  // A purchase being entered: the supplier chosen and two lines listed.
  Open(window, f.purchaseButton);
  // The supplier list is filled when it drops down; the user then clicks a supplier.
  QComboBox *suppliers = f.purchase.supplierBox;
  suppliers->showPopup();
  Settle();
  const int supplier = suppliers->findText(QStringLiteral("城东副食品批发部"));
  if (supplier >= 0) {
    QAbstractItemView *view = suppliers->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(supplier, 0)).center());
  } else {
    suppliers->hidePopup();
  }
  Settle();
  const QStringList restock = Barcodes(window, QStringLiteral("饮料"), 2);
  // Purchase price, retail price, wholesale price, quantity.
  const QList<QStringList> lines = {
      {QStringLiteral("0.9"), QStringLiteral("1.5"), QStringLiteral("1.2"), QStringLiteral("48")},
      {QStringLiteral("1.6"), QStringLiteral("2.2"), QStringLiteral("1.9"), QStringLiteral("24")}};
  for (int i = 0; i < restock.size() && i < lines.size(); ++i) {
    Type(f.purchase.barcodeBox, restock[i]);
    QTest::keyClick(f.purchase.barcodeBox, Qt::Key_Return);
    Settle(100);
    const QString name = window.Shop()->db.Scalar(
        QStringLiteral(
            "SELECT \"商品名称\" FROM \"库存表\" WHERE \"条码\" = ?1 ORDER BY rowid LIMIT 1"),
        {restock[i]});
    if (f.purchase.goodsNameBox->text().isEmpty()) Type(f.purchase.goodsNameBox, name);
    Type(f.purchase.purchasePriceBox, lines[i][0]);
    Type(f.purchase.retailPriceBox, lines[i][1]);
    Type(f.purchase.wholesalePriceBox, lines[i][2]);
    Type(f.purchase.quantityBox, lines[i][3]);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.purchase.quantityBox, &out);
    f.purchase.quantityBox->clearFocus();
    Settle(100);
    if (f.purchase.purchaseLines->RowCount() != i + 1) {
      std::fprintf(stderr, "purchase line not listed: %s\n", qPrintable(f.statusBar->text()));
      saved = false;
    }
  }
  saved = Save(window, outDirectory, QStringLiteral("purchase")) && saved;

  // The stock of one category.
  Open(window, f.currentStockButton);
  if (f.inventory.categoryList->count() > 0) {
    QListWidget *categories = f.inventory.categoryList;
    const QRect item = categories->visualItemRect(categories->item(0));
    QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, item.center());
    Settle();
  }
  saved = Save(window, outDirectory, QStringLiteral("stock")) && saved;

  // This month's sales report.
  Open(window, f.reportsButton);
  f.reports.calendar->setSelectedDate(today);
  QTest::mouseClick(f.reports.monthlySalesRadio, Qt::LeftButton);
  QTest::mouseClick(f.reports.generateButton, Qt::LeftButton);
  saved = Save(window, outDirectory, QStringLiteral("monthly-report")) && saved;

  // The year's sales and deal counts by month.
  Open(window, f.businessChartButton);
  f.barChart.calendar->setSelectedDate(today);
  QTest::mouseClick(f.barChart.yearRadio, Qt::LeftButton);
  if (!f.barChart.salesSeriesBox->isChecked())
    QTest::mouseClick(f.barChart.salesSeriesBox, Qt::LeftButton);
  if (!f.barChart.countSeriesBox->isChecked())
    QTest::mouseClick(f.barChart.countSeriesBox, Qt::LeftButton);
  QTest::mouseClick(f.barChart.drawButton, Qt::LeftButton);
  saved = Save(window, outDirectory, QStringLiteral("yearly-bar-chart")) && saved;

  // This month's sales by category.
  Open(window, f.shareChartButton);
  f.pieChart.calendar->setSelectedDate(today);
  QTest::mouseClick(f.pieChart.monthRadio, Qt::LeftButton);
  QTest::mouseClick(f.pieChart.categorySalesRadio, Qt::LeftButton);
  QTest::mouseClick(f.pieChart.drawButton, Qt::LeftButton);
  saved = Save(window, outDirectory, QStringLiteral("pie-chart")) && saved;

  // The memo board around today.
  Open(window, f.memoButton);
  saved = Save(window, outDirectory, QStringLiteral("memo-board")) && saved;

  // The demo's members with their classes, points and stored value.
  Open(window, f.newMemberButton);
  saved = Save(window, outDirectory, QStringLiteral("members")) && saved;

  // Shelf labels of a category on an A4 sheet, in the label window's preview. The window is
  // a dialog of its own: the watch that closes unexpected dialogs leaves it alone meanwhile.
  dialogWatch.stop();
  Open(window, f.addGoodsButton);
  QTest::mouseClick(f.goods.printLabelsButton, Qt::LeftButton);
  Settle();
  if (auto *labels = window.findChild<QDialog *>(QStringLiteral("打印价签"))) {
    if (auto *category = labels->findChild<QComboBox *>(QStringLiteral("价签类别"))) {
      category->setCurrentIndex(qMax(0, category->findText(QStringLiteral("饮料"))));
    }
    if (auto *sheet = labels->findChild<QComboBox *>(QStringLiteral("价签模板"))) {
      sheet->setCurrentIndex(qMax(0, sheet->findText(QStringLiteral("A4 3×8（70×37毫米）"))));
    }
    Settle(500);
    // The screen itself where the label window stands, as `import -window root` takes it.
    const QString path = QDir(outDirectory).filePath(QStringLiteral("price-labels.png"));
    const QRect area = labels->frameGeometry();
    if (labels->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path)) {
      std::printf("%s\n", qPrintable(path));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      saved = false;
    }
    labels->close();
    Settle();
  } else {
    std::fprintf(stderr, "the label window did not open: %s\n", qPrintable(f.statusBar->text()));
    saved = false;
  }
  saved = SaveImportPreview(window, outDirectory) && saved;
  saved = SaveSuggestions(window, outDirectory) && saved;
  dialogWatch.start(200);

  window.close();
  Settle();
  if (dialogSeen) return 1;
  return saved ? 0 : 1;
}
