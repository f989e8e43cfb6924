#include "program_probe.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstring>

#include "app/chinese_bold.h"
#include "app/main_window.h"
#include "app/run_directory.h"
#include "shop_data.h"

namespace bench {

namespace {

const QString StartedText = QStringLiteral("程序启动完成。");
const QString LibraryLoadedText =
    QStringLiteral("提示：百万条码库载入完成，您现在可以正常使用查找功能了。");

// Lets the window work until the status bar shows text, at most timeoutMs.
bool WaitForStatus(MainWindow &window, const QString &text, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The start-up text goes on to name the database in use.
  while (!window.Form().statusBar->text().startsWith(text)) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Runs the event loop a little while, so the shown window is exposed, laid out and painted.
void LetWindowPaint() {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Every page, then the heavy work as the user does it: the goods page with the whole
// catalogue, the inventory, the year's sales listing, the yearly bar chart with all three
// series, the yearly category-sales pie and the barcode library.
bool VisitHeavyPages(MainWindow &window) {
  ui::MainForm &f = window.Form();
  const QDate day(ShopScale().year, 6, 15);
  // The member report and the cash-up open windows of their own, and the change of shift
  // leaves for the login page.
  for (QPushButton *page :
       {f.retailButton, f.suppliersButton, f.purchaseButton, f.splitGoodsButton,
        f.adjustPriceButton, f.unpricedGoodsButton, f.newMemberButton, f.reportsButton, f.shareChartButton, f.promotionButton, f.memoButton}) {
    page->click();
    QCoreApplication::processEvents();
  }
  f.addGoodsButton->click();
  QCoreApplication::processEvents();
  f.currentStockButton->click();
  QCoreApplication::processEvents();
  f.documentsButton->click();
  f.documents.yearRadio->setChecked(true);
  f.documents.calendar->setSelectedDate(day);
  window.Panels().documents->FetchDocuments();
  QCoreApplication::processEvents();
  f.businessChartButton->click();
  f.barChart.yearRadio->setChecked(true);
  f.barChart.salesSeriesBox->setChecked(true);
  f.barChart.profitSeriesBox->setChecked(true);
  f.barChart.countSeriesBox->setChecked(true);
  f.barChart.calendar->setSelectedDate(day);
  window.Panels().barChart->Draw();
  QCoreApplication::processEvents();
  f.shareChartButton->click();
  f.pieChart.yearRadio->setChecked(true);
  f.pieChart.categorySalesRadio->setChecked(true);
  f.pieChart.calendar->setSelectedDate(day);
  window.Panels().pieChart->Draw();
  QCoreApplication::processEvents();
  f.optionsButton->click();
  f.options.loadBarcodeLibraryBox->click();
  return WaitForStatus(window, LibraryLoadedText, 120000);
}

}  // namespace

long StatusKilobytes(const char *field) {
  std::FILE *file = std::fopen("/proc/self/status", "r");
  if (!file) return 0;
  char line[256];
  long kilobytes = 0;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      kilobytes = std::atol(line + length + 1);
      break;
    }
  }
  std::fclose(file);
  return kilobytes;
}

int RunProgramProbe(int argc, char **argv) {
  if (argc != 4 || std::strcmp(argv[1], "--probe") != 0) return -1;
  const bool memory = std::strcmp(argv[2], "memory") == 0;
  const bool startMemory = std::strcmp(argv[2], "startmemory") == 0;
  int qtArgc = 1;
  // As the program starts.
  app::DrawChineseBoldFromRegularFaces();
  QApplication application(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("kassimo"));
  QString error;
  const QString runDirectory =
      app::PrepareRunDirectory(app::ChooseRunDirectory(QString::fromLocal8Bit(argv[3])), &error);
  if (runDirectory.isEmpty()) {
    std::fprintf(stderr, "run directory: %s\n", qPrintable(error));
    return 2;
  }
  MainWindow window(runDirectory);
  if (window.EndRequested()) return 3;
  window.show();
  if (!WaitForStatus(window, StartedText, 30000)) {
    std::fprintf(stderr, "status: %s\n", qPrintable(window.Form().statusBar->text()));
    return 4;
  }
  std::printf("started\n");
  std::fflush(stdout);
  if (startMemory) {
    // The window as the user first sees it: laid out and painted once, nothing more.
    LetWindowPaint();
    std::printf("resident %ld %ld\n", StatusKilobytes("VmHWM"), StatusKilobytes("VmRSS"));
    std::fflush(stdout);
    return 0;
  }
  if (!memory) return 0;
  if (!VisitHeavyPages(window)) {
    std::fprintf(stderr, "status: %s\n", qPrintable(window.Form().statusBar->text()));
    return 5;
  }
  std::printf("resident %ld %ld\n", StatusKilobytes("VmHWM"), StatusKilobytes("VmRSS"));
  std::fflush(stdout);
  return 0;
}

}  // namespace bench
