// The window follows its own size; list column widths and the memo text survive a restart.
#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>

#include "app/main_window.h"
#include "app/startup_rules.h"
#include "store/column_width_text.h"
#include "ui/column_widths.h"
#include "ui/controls.h"
#include "ui/main_form.h"

namespace {

// The lists with fixed columns, their pages and their keys in section "列表间距", in this
// order. A list's pointer is null until its page is built.
struct FixedList {
  int page;
  ui::ListView *list;
  QString key;
};
QList<FixedList> FixedLists(ui::MainForm &f) {
  return {{ui::SupplierPageIndex, f.suppliers.supplierList, QStringLiteral("表5")},
          {ui::PurchasePageIndex, f.purchase.purchaseLines, QStringLiteral("表6")},
          {ui::GoodsPageIndex, f.goods.goodsList, QStringLiteral("表7")},
          {ui::InventoryPageIndex, f.inventory.stockList, QStringLiteral("表8")},
          {ui::SplitPageIndex, f.split.goodsList, QStringLiteral("表11")},
          {ui::InventoryPageIndex, f.inventory.purchaseHistoryList, QStringLiteral("表1")},
          {ui::MemberPageIndex, f.member.memberList, QStringLiteral("会员列表")}};
}

void ApplyStoredWidths(store::Shop &shop, const FixedList &fixed) {
  ui::ApplyColumnWidths(fixed.list, store::ReadColumnWidths(
                                        shop.ReadConfig(store::ColumnWidthSection, fixed.key)));
}

}  // namespace

// A window below the minimum is enlarged first, and the layout is left to the resize event which
// that brings.
void MainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  if (width() < app::MinimumWindowWidth || height() < app::MinimumWindowHeight) {
    resize(qMax(width(), app::MinimumWindowWidth), qMax(height(), app::MinimumWindowHeight));
    return;
  }
  if (isMinimized()) return;
  ArrangeWindow();
  ArrangePage();
}

// Covers the return from the minimized state, for which resizeEvent skips the layout.
void MainWindow::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // Restoring a minimized window lays everything out again.
  if (event->type() == QEvent::WindowStateChange && !isMinimized() && m_shop) {
    ArrangeWindow();
    ArrangePage();
  }
}

void MainWindow::ArrangeWindow() {
  ui::MainForm &f = m_form;
  const int W = width();
  const int H = height();
  QPalette palette = centralWidget()->palette();
  palette.setColor(QPalette::Window, QColor(0, 96, 192));
  centralWidget()->setPalette(palette);
  centralWidget()->setAutoFillBackground(true);

  f.ribbonTabs->setGeometry(-1, 0, W + 1, f.ribbonTabs->height());
  const int contentTop = f.ribbonTabs->y() + f.ribbonTabs->height() - 1;
  // The old form kept a title bar's height free below the status bar; the window's own size
  // excludes the frame here, so the panels take that strip.
  const int contentHeight = H - f.ribbonTabs->height() - f.statusBar->height();
  f.contentPages->setGeometry(-1, contentTop, W + 1, contentHeight);
  f.breadcrumbLabel->setGeometry(10, f.ribbonTabs->height() + 4, 200, f.breadcrumbLabel->height());
  f.statusBar->setGeometry(10, f.ribbonTabs->y() + f.ribbonTabs->height() + contentHeight - 1, W,
                           f.statusBar->height());
  PlaceStatusRow();
  if (!m_shop) return;
  for (const FixedList &fixed : FixedLists(f)) {
    if (fixed.list != nullptr) ApplyStoredWidths(*m_shop, fixed);
  }
}

void MainWindow::RestoreColumnWidths(int page) {
  if (!m_shop) return;
  for (const FixedList &fixed : FixedLists(m_form)) {
    if (fixed.page == page && fixed.list != nullptr) ApplyStoredWidths(*m_shop, fixed);
  }
}

void MainWindow::PlaceStatusRow() {
  ui::MainForm &f = m_form;
  QLabel *indicator = f.backupIndicator;
  const int right = width() - 10;
  indicator->move(right - indicator->width(), f.statusBar->y());
  indicator->raise();
  int end = indicator->isVisible() ? indicator->x() - 8 : width() + 10;
  // The offline banner stands left of the backup sign, as wide as its text asks.
  QLabel *banner = f.offlineBanner;
  if (banner->isVisible()) {
    const int wide = banner->fontMetrics().horizontalAdvance(banner->text()) + 24;
    banner->setGeometry(qMin(end, right) - wide, f.statusBar->y(), wide, f.statusBar->height());
    banner->raise();
    end = banner->x() - 8;
  }
  f.statusBar->resize(end - f.statusBar->x(), f.statusBar->height());
}

void MainWindow::closeEvent(QCloseEvent *event) {
  SaveOnExit();
  QMainWindow::closeEvent(event);
}

void MainWindow::SaveOnExit() {
  if (m_saved) return;
  m_saved = true;
  if (m_shop && m_session.SignedIn()) Login().SignOut();
  SaveState();
}

void MainWindow::SaveState() {
  if (!m_shop) return;
  ui::MainForm &f = m_form;
  // Every fixed list's widths are written, also of a page never opened in this run: it is
  // built now, with the widths stored before.
  for (const FixedList &fixed : FixedLists(f)) f.lazyPages->Ensure(fixed.page);
  for (const FixedList &fixed : FixedLists(f)) {
    if (fixed.list == nullptr) continue;
    m_shop->WriteConfig(store::ColumnWidthSection, fixed.key,
                        store::ColumnWidthsText(ui::ColumnWidths(fixed.list)));
  }
  // The document list: its key follows the kind of document it showed last.
  static const QList<QPair<QString, QString>> documentKeys = {
      {QStringLiteral("销售单"), QStringLiteral("表91")},
      {QStringLiteral("进货单"), QStringLiteral("表92")},
      {QStringLiteral("销售详单"), QStringLiteral("表93")},
      {QStringLiteral("进货详单"), QStringLiteral("表94")},
      {QStringLiteral("调价单"), QStringLiteral("表95")}};
  ui::ListView *documents = f.documents.documentList;
  if (documents != nullptr && documents->ColumnCount() > 0) {
    for (const auto &[kind, key] : documentKeys) {
      if (f.documents.shownKindLabel->text() != kind) continue;
      m_shop->WriteConfig(store::ColumnWidthSection, key,
                          store::ColumnWidthsText(ui::ColumnWidths(documents)));
      break;
    }
  }
  if (m_panels.reports) {
    const int kind = m_panels.reports->LastReportKind();
    if (kind == 1 || kind == 2) {
      m_shop->WriteConfig(store::ColumnWidthSection,
                          kind == 1 ? QStringLiteral("表101") : QStringLiteral("表102"),
                          store::ColumnWidthsText(ui::ColumnWidths(f.reports.reportList)));
    }
  }
  if (m_panels.memo) m_panels.memo->SaveMemoText();
}
