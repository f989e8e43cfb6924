// The ribbon's function buttons and ArrangePage: which page each button shows, and how
// each page's controls fill the content area.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "app/main_window.h"
#include "members/member_report_dialog.h"
#include "operators/rights_panel.h"
#include "payments/cash_up_dialog.h"

namespace {

// Ties a page index of contentPages to the end of its breadcrumb; ArrangePage looks it up by
// number, so the order of entries does not matter.
struct PageSuffix {
  int page;
  const char16_t *suffix;
};

// Breadcrumb suffix of each page; page 15 empties the breadcrumb instead.
constexpr PageSuffix Suffixes[] = {
    {0, u" ＞ 前台零售"},   {1, u" ＞ 供货商设置"}, {2, u" ＞ 进货"},       {3, u" ＞ 商品信息增补"},
    {4, u" ＞ 当前库存"},   {5, u" ＞ 经营图表"},   {6, u" ＞ 单据查询"},   {7, u" ＞ 报表"},
    {8, u" ＞ 选项"},       {9, u" ＞ 商品拆分"},   {10, u" ＞ 占比分析"},  {11, u" ＞ 举办活动"},
    {12, u" ＞ 新增会员"},  {13, u" ＞ 备忘录"},    {14, u" ＞ 价格调整"},  {16, u" ＞ 补充定价"},
};

// Delivers pending events, so a freshly arranged page can be painted before a load that follows.
// Clicks already waiting are handled inside this call too.
void LetEventsRun() { QCoreApplication::processEvents(); }

// Each of these four helpers changes one value and reads the other back from the widget, so calls
// for the same widget can follow one another without undoing each other.
void SetHeight(QWidget *w, int h) { w->resize(w->width(), h); }
void SetWidth(QWidget *w, int width) { w->resize(width, w->height()); }
void SetTop(QWidget *w, int top) { w->move(w->x(), top); }
void SetLeft(QWidget *w, int left) { w->move(left, w->y()); }

}  // namespace

void MainWindow::ConnectFunctionButtons() {
  ui::MainForm &f = m_form;
  // Every button: maybe clear the status bar, select the page, then its own steps.
  auto bind = [this](QPushButton *button, bool clearStatus, int page, auto steps) {
    connect(button, &QPushButton::clicked, this, [this, clearStatus, page, steps] {
      if (!m_shop || LoginNeeded()) return;
      if (clearStatus) SetStatus(QString());
      m_form.contentPages->setCurrentIndex(page);
      steps();
    });
  };
  bind(f.retailButton, true, ui::SalesPageIndex, [this] {
    m_form.sales.barcodeBox->setFocus();
    ArrangePage();
    LetEventsRun();
    m_panels.sales->ShowNextSaleNumber();
  });
  bind(f.suppliersButton, true, ui::SupplierPageIndex, [this] {
    ArrangePage();
    LetEventsRun();
    m_form.suppliers.supplierList->Clear();
    m_panels.suppliers->LoadSuppliers();
  });
  bind(f.purchaseButton, true, ui::PurchasePageIndex, [this] {
    ArrangePage();
    LetEventsRun();
    m_panels.purchase->ShowPurchaseNumber();
    SetStatus(QStringLiteral("当前库存商品品类总数：") +
              QString::number(m_shop->db.RecordCount(QStringLiteral("库存表"))));
  });
  bind(f.addGoodsButton, true, ui::GoodsPageIndex, [this] {
    m_panels.goods->EnterAddMode();
    ArrangePage();
    LetEventsRun();
    m_panels.goods->LoadGoodsCatalogue(m_form.goods.goodsList);
  });
  bind(f.splitGoodsButton, true, ui::SplitPageIndex, [this] {
    m_panels.split->EnterSplitPage();
    ArrangePage();
    LetEventsRun();
    m_panels.split->LoadSplitList();
  });
  bind(f.adjustPriceButton, false, ui::AdjustPageIndex, [this] {
    ArrangePage();
    Goods().FillCategoryListBox(m_form.adjust.categoryList);
  });
  bind(f.unpricedGoodsButton, false, ui::PricingPageIndex, [this] {
    m_form.pricing.unpricedList->Clear();
    ArrangePage();
    Goods().LoadGoodsCatalogue(m_form.pricing.unpricedList);
  });
  bind(f.newMemberButton, false, ui::MemberPageIndex, [this] {
    ArrangePage();
    m_panels.members->EnterMemberPage();
  });
  // The member report opens in its own window over whatever page is shown.
  connect(f.memberReportButton, &QPushButton::clicked, this, [this] {
    if (!m_shop ||
        operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar)) {
      return;
    }
    members::MemberReportDialog report(*m_shop, m_session, this);
    report.exec();
  });
  bind(f.currentStockButton, true, ui::InventoryPageIndex, [this] {
    m_panels.inventory->EnterInventoryPage();
    Goods().FillCategoryListBox(m_form.inventory.categoryList);
    ArrangePage();
  });
  bind(f.documentsButton, true, ui::DocumentPageIndex, [this] { ArrangePage(); });
  bind(f.reportsButton, true, ui::ReportPageIndex, [this] { ArrangePage(); });
  bind(f.businessChartButton, true, ui::BarChartPageIndex, [this] { ArrangePage(); });
  bind(f.shareChartButton, true, ui::PieChartPageIndex, [this] { ArrangePage(); });
  // The cash-up opens in its own window over whatever page is shown.
  connect(f.cashUpButton, &QPushButton::clicked, this, [this] {
    if (!m_shop ||
        operators::RefusedWithout(m_session, operators::Right::ReadDocuments, m_form.statusBar)) {
      return;
    }
    payments::CashUpDialog cashUp(
        *m_shop, m_session,
        [this](const payments::CashUp &figures) { m_panels.receipts->PrintCashUp(figures); },
        this);
    cashUp.OfferShiftRecords([this](QWidget *over) { m_panels.shifts->ShowShiftRecords(over); });
    cashUp.exec();
  });
  bind(f.promotionButton, false, ui::PromotionPageIndex, [this] {
    ArrangePage();
    m_panels.promotions->EnterPromotionPage();
  });
  bind(f.optionsButton, true, ui::OptionsPageIndex, [this] {
    m_panels.options->ShowBackups();
    m_panels.accounts->ShowAccounts();
    m_panels.memberOptions->ShowMemberOptions();
    m_panels.discountSettings->ShowStored();
    if (m_panels.offlineSettings) m_panels.offlineSettings->ShowStored();
    ArrangePage();
  });
  bind(f.memoButton, false, ui::MemoPageIndex, [this] {
    ArrangePage();
    m_panels.memo->LoadMemoText();
  });

  // The next operator signs in; the sale on the grid waits for them.
  connect(f.changeShiftButton, &QPushButton::clicked, this, [this] {
    if (!m_shop || !m_session.AccountsExist()) return;
    // The shift is counted and stored first; cancelled, the operator stays.
    m_panels.shifts->HandOver(this, [this] {
      Login().SignOut();
      // Nothing of the last operator stays on screen but the sale on the grid, which waits.
      m_emptyPages.Restore(m_form);
      ShowLoginPage();
      SetStatus(QStringLiteral("提示：已交班，请下一位操作员登陆。"));
    });
  });
  f.followUsPicture->installEventFilter(this);
  f.productLink->installEventFilter(this);
}

// The follow-us picture on the ribbon opens its window on a left press; the product link
// opens the product page on a left click.
bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  // The picture reacts to the press, the link below to the release. Returning true ends delivery,
  // so the widget itself does not get the event.
  if (watched == m_form.followUsPicture && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    ui::ShowFollowUsWindow(this);
    return true;
  }
  if (watched == m_form.productLink && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    OpenProductPage();
    return true;
  }
  // Other events, right clicks included, take their usual way.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ArrangePage() {
  ui::MainForm &f = m_form;
  const int W = f.contentPages->width();
  const int H = f.contentPages->height();
  const int page = f.contentPages->currentIndex();

  if (page == ui::LoginPageIndex) {
    f.breadcrumbLabel->setText(QString());
  } else {
    for (const PageSuffix &entry : Suffixes) {
      if (entry.page != page) continue;
      f.breadcrumbLabel->setText(QStringLiteral("当前页：") +
                                 f.ribbonTabs->tabText(f.ribbonTabs->currentIndex()) +
                                 QString::fromUtf16(entry.suffix));
    }
  }

  switch (page) {
    case ui::SalesPageIndex: {
      ui::SalesPage &p = f.sales;
      p.barcodeBox->setFocus();
      SetHeight(p.checkoutPanel, H - 60);
      SetHeight(p.nameSearchPanel, p.checkoutPanel->height() - ui::NameSearchTop);
      SetHeight(p.nameSearchResults, p.nameSearchPanel->height() - 40);
      SetHeight(p.saleGrid, p.checkoutPanel->height());
      // The grid was drawn for a wider window; in a narrow one its right-hand columns (price,
      // quantity, subtotal) would fall outside, so it ends where the content area ends.
      SetWidth(p.saleGrid, qMax(1, W - p.saleGrid->x() - 8));
      // The savings on the whole sale read above the grid, as wide as it.
      SetWidth(p.spendSavingLabel, qMax(1, p.saleGrid->x() + p.saleGrid->width() - p.spendSavingLabel->x()));
      // During a member sale the member strip takes the top of the name search's place.
      if (m_panels.counter) m_panels.counter->ArrangeCounter();
      break;
    }
    case ui::SupplierPageIndex: {
      ui::SupplierPage &p = f.suppliers;
      SetLeft(p.supplierForm, 9);
      SetHeight(p.supplierForm, H - 60);
      SetWidth(p.supplierList, W - p.supplierForm->width() - 34);
      SetHeight(p.supplierList, p.supplierForm->height());
      SetTop(p.confirmButton, p.supplierForm->height() - 40);
      SetTop(p.cancelButton, p.supplierForm->height() - 40);
      break;
    }
    case ui::PurchasePageIndex: {
      ui::PurchasePage &p = f.purchase;
      SetHeight(p.purchaseForm, H - 252);
      SetWidth(p.purchaseLines, W - p.purchaseForm->width() - 34);
      SetHeight(p.purchaseLines, H - 60);
      SetTop(p.totalsPanel, H - 23);
      SetLeft(p.totalsPanel, W - p.totalsPanel->width());
      break;
    }
    case ui::GoodsPageIndex: {
      ui::GoodsPage &p = f.goods;
      SetHeight(p.goodsForm, H - 60);
      SetHeight(p.goodsList, p.goodsForm->height());
      SetWidth(p.goodsList, W - p.goodsForm->width() - 34);
      // The export button stands over the list's right end, wherever that is.
      SetLeft(p.exportGoodsButton,
              p.goodsList->x() + p.goodsList->width() - p.exportGoodsButton->width());
      break;
    }
    case ui::InventoryPageIndex: {
      ui::InventoryPage &p = f.inventory;
      SetHeight(p.categoryList, H - 60);
      SetHeight(p.stockList, H - 60 - p.purchaseHistoryList->height());
      SetWidth(p.stockList, W - 34 - p.categoryList->width());
      SetTop(p.purchaseHistoryList, p.stockList->y() + p.stockList->height());
      SetWidth(p.purchaseHistoryList, W - 34 - p.categoryList->width());
      SetLeft(p.purchaseHistoryList, p.categoryList->x() + p.categoryList->width());
      SetLeft(p.exportStockButton,
              p.stockList->x() + p.stockList->width() - p.exportStockButton->width());
      // 盘点 and 报损 keep beside it, so a narrow window does not lay one over the other.
      SetLeft(p.writeOffButton, p.exportStockButton->x() - 4 - p.writeOffButton->width());
      SetLeft(p.stockTakeButton, p.writeOffButton->x() - 4 - p.stockTakeButton->width());
      // The row of stock tools starts after the page's breadcrumb, which reads over this row.
      const QPoint textEnd(f.breadcrumbLabel->fontMetrics().horizontalAdvance(f.breadcrumbLabel->text()), 0);
      const int breadcrumbEnd = p.page->mapFromGlobal(f.breadcrumbLabel->mapToGlobal(textEnd)).x();
      int left = qMax(p.stockList->x(), breadcrumbEnd + 8);
      for (QWidget *tool : {static_cast<QWidget *>(p.lowStockCheck), static_cast<QWidget *>(p.stockLevelsButton),
                            static_cast<QWidget *>(p.suggestionsButton),
                            static_cast<QWidget *>(p.supplierReturnButton),
                            static_cast<QWidget *>(p.stockValueLabel)}) {
        SetLeft(tool, left);
        left += tool->width() + 4;
      }
      SetWidth(p.stockValueLabel, qMax(0, p.stockTakeButton->x() - 4 - p.stockValueLabel->x()));
      break;
    }
    case ui::BarChartPageIndex: {
      ui::BarChartPage &p = f.barChart;
      SetHeight(p.optionsPanel, H - 60);
      SetHeight(p.barChart, H - 60);
      SetWidth(p.barChart, W - p.optionsPanel->width() - 34);
      break;
    }
    case ui::DocumentPageIndex: {
      ui::DocumentPage &p = f.documents;
      SetHeight(p.queryPanel, H - 60);
      SetHeight(p.documentList, H - 60);
      SetWidth(p.documentList, W - 34 - p.queryPanel->width());
      break;
    }
    case ui::ReportPageIndex: {
      ui::ReportPage &p = f.reports;
      SetHeight(p.queryPanel, H - 60);
      SetHeight(p.reportList, p.queryPanel->height());
      SetWidth(p.reportList, W - 34 - p.queryPanel->width());
      break;
    }
    case ui::SplitPageIndex: {
      ui::SplitPage &p = f.split;
      SetWidth(p.goodsList, W - p.splitPanel->width() - 34);
      SetHeight(p.splitPanel, H - 60);
      SetHeight(p.goodsList, H - 60);
      break;
    }
    case ui::PieChartPageIndex: {
      ui::PieChartPage &p = f.pieChart;
      SetHeight(p.optionsPanel, H - 60);
      SetWidth(p.pieChart, W - p.optionsPanel->width() - 34);
      SetHeight(p.pieChart, H - 60);
      break;
    }
    case ui::MemberPageIndex: {
      // The member list fills the page beside the form, as the other lists do.
      ui::MemberPage &p = f.member;
      p.memberListPanel->resize(qMax(1, W - p.memberListPanel->x() - 8), H - 60);
      p.memberList->resize(p.memberListPanel->width(), p.memberListPanel->height() - 32);
      break;
    }
    case ui::PromotionPageIndex: {
      // The list fills the page beside the form; the goods search takes the form's spare height.
      ui::PromotionPage &p = f.promotion;
      SetHeight(p.promotionForm, H - 60);
      p.listPanel->resize(qMax(1, W - p.listPanel->x() - 8), H - 60);
      p.promotionList->resize(p.listPanel->size());
      break;
    }
    case ui::MemoPageIndex: {
      ui::MemoPage &p = f.memo;
      SetHeight(p.newMemoPanel, H - 60);
      SetHeight(p.memoBoard, p.newMemoPanel->height());
      SetWidth(p.memoBoard, W - p.newMemoPanel->width() - 34);
      if (m_panels.memo) m_panels.memo->ArrangeMemoBoard();
      p.memoTextBox->setFocus();
      break;
    }
    case ui::AdjustPageIndex: {
      ui::AdjustPage &p = f.adjust;
      SetHeight(p.adjustForm, H - p.categoryList->height() - 60);
      SetWidth(p.goodsList, W - p.categoryList->width() - 34);
      SetHeight(p.goodsList, H - 60);
      break;
    }
    case ui::LoginPageIndex: {
      ui::LoginPage &p = f.login;
      SetLeft(p.loginPanel, (W - p.loginPanel->width()) / 2);
      break;
    }
    case ui::PricingPageIndex: {
      ui::PricingPage &p = f.pricing;
      SetWidth(p.unpricedList, W - p.pricingTargetLabel->width() - 34);
      SetHeight(p.unpricedList, H - 60);
      break;
    }
    default:
      break;
  }
  LetEventsRun();
}
