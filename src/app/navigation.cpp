// The ribbon's function buttons and ArrangePage: which page each button shows, and how
// each page's controls fill the content area.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "app/main_window.h"

namespace {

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

void LetEventsRun() { QCoreApplication::processEvents(); }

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
      if (!m_shop) return;
      if (clearStatus) SetStatus(QString());
      m_form.高级选择夹8->setCurrentIndex(page);
      steps();
    });
  };
  bind(f.图形按钮1, true, ui::SalesPageIndex, [this] {
    m_form.sales.编辑框1->setFocus();
    ArrangePage();
    LetEventsRun();
    m_panels.sales->ShowNextSaleNumber();
  });
  bind(f.按钮3, true, ui::SupplierPageIndex, [this] {
    ArrangePage();
    LetEventsRun();
    m_form.suppliers.超表5->Clear();
    m_panels.suppliers->LoadSuppliers();
  });
  bind(f.按钮4, true, ui::PurchasePageIndex, [this] {
    ArrangePage();
    LetEventsRun();
    m_panels.purchase->ShowPurchaseNumber();
    SetStatus(QStringLiteral("当前库存商品品类总数：") +
              QString::number(m_shop->db.RecordCount(QStringLiteral("库存表"))));
  });
  bind(f.按钮17, true, ui::GoodsPageIndex, [this] {
    m_panels.goods->EnterAddMode();
    ArrangePage();
    LetEventsRun();
    m_panels.goods->LoadGoodsCatalogue(m_form.goods.超级列表框7);
  });
  bind(f.按钮13, true, ui::SplitPageIndex, [this] {
    m_panels.split->EnterSplitPage();
    ArrangePage();
    LetEventsRun();
    m_panels.split->LoadSplitList();
  });
  bind(f.按钮21, false, ui::AdjustPageIndex, [this] {
    ArrangePage();
    m_panels.goods->FillCategoryListBox(m_form.adjust.列表框4);
  });
  bind(f.按钮5, false, ui::PricingPageIndex, [this] {
    m_form.pricing.超表3->Clear();
    ArrangePage();
    m_panels.goods->LoadGoodsCatalogue(m_form.pricing.超表3);
  });
  bind(f.按钮11, false, ui::MemberPageIndex, [this] { ArrangePage(); });
  bind(f.按钮6, true, ui::InventoryPageIndex, [this] {
    m_panels.inventory->EnterInventoryPage();
    m_panels.goods->FillCategoryListBox(m_form.inventory.列表框2);
    ArrangePage();
  });
  bind(f.按钮8, true, ui::DocumentPageIndex, [this] { ArrangePage(); });
  bind(f.按钮9, true, ui::ReportPageIndex, [this] { ArrangePage(); });
  bind(f.按钮7, true, ui::BarChartPageIndex, [this] { ArrangePage(); });
  bind(f.按钮15, true, ui::PieChartPageIndex, [this] { ArrangePage(); });
  bind(f.按钮12, false, ui::PromotionPageIndex, [this] { ArrangePage(); });
  bind(f.按钮10, true, ui::OptionsPageIndex, [this] {
    m_panels.options->ShowBackups();
    ArrangePage();
  });
  bind(f.按钮19, false, ui::MemoPageIndex, [this] {
    ArrangePage();
    m_panels.memo->LoadMemoText();
  });

  // The login page's button shows the sale page and the ribbon; it checks nothing.
  connect(f.login.登陆按钮, &QPushButton::clicked, this, [this] {
    m_form.高级选择夹8->setCurrentIndex(ui::SalesPageIndex);
    m_form.高级选择夹1->setVisible(true);
  });
  f.图片框23->installEventFilter(this);
}

// The follow-us picture on the ribbon opens its window on a left press.
bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_form.图片框23 && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    ui::ShowFollowUsWindow(this);
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ArrangePage() {
  ui::MainForm &f = m_form;
  const int W = f.高级选择夹8->width();
  const int H = f.高级选择夹8->height();
  const int page = f.高级选择夹8->currentIndex();

  if (page == ui::LoginPageIndex) {
    f.标签8->setText(QString());
  } else {
    for (const PageSuffix &entry : Suffixes) {
      if (entry.page != page) continue;
      f.标签8->setText(QStringLiteral("当前页：") +
                      f.高级选择夹1->tabText(f.高级选择夹1->currentIndex()) +
                      QString::fromUtf16(entry.suffix));
    }
  }

  switch (page) {
    case ui::SalesPageIndex: {
      ui::SalesPage &p = f.sales;
      p.编辑框1->setFocus();
      SetHeight(p.图片框2, H - 60);
      SetHeight(p.图片框8, p.图片框2->height() - 209);
      SetHeight(p.列表框3, p.图片框8->height() - 40);
      SetHeight(p.高级表格1, p.图片框2->height());
      // The grid was drawn for a wider window; in a narrow one its right-hand columns (price,
      // quantity, subtotal) would fall outside, so it ends where the content area ends.
      SetWidth(p.高级表格1, qMax(1, W - p.高级表格1->x() - 8));
      break;
    }
    case ui::SupplierPageIndex: {
      ui::SupplierPage &p = f.suppliers;
      SetLeft(p.图片框17, 9);
      SetHeight(p.图片框17, H - 60);
      SetWidth(p.超表5, W - p.图片框17->width() - 34);
      SetHeight(p.超表5, p.图片框17->height());
      SetTop(p.申请按钮8, p.图片框17->height() - 40);
      SetTop(p.申请按钮5, p.图片框17->height() - 40);
      break;
    }
    case ui::PurchasePageIndex: {
      ui::PurchasePage &p = f.purchase;
      SetHeight(p.分组框4, H - 252);
      SetWidth(p.超表6, W - p.分组框4->width() - 34);
      SetHeight(p.超表6, H - 60);
      SetTop(p.图片框22, H - 23);
      SetLeft(p.图片框22, W - p.图片框22->width());
      break;
    }
    case ui::GoodsPageIndex: {
      ui::GoodsPage &p = f.goods;
      SetHeight(p.图片框19, H - 60);
      SetHeight(p.超级列表框7, p.图片框19->height());
      SetWidth(p.超级列表框7, W - p.图片框19->width() - 34);
      break;
    }
    case ui::InventoryPageIndex: {
      ui::InventoryPage &p = f.inventory;
      SetHeight(p.列表框2, H - 60);
      SetHeight(p.超级列表框8, H - 60 - p.超级列表框1->height());
      SetWidth(p.超级列表框8, W - 34 - p.列表框2->width());
      SetTop(p.超级列表框1, p.超级列表框8->y() + p.超级列表框8->height());
      SetWidth(p.超级列表框1, W - 34 - p.列表框2->width());
      SetLeft(p.超级列表框1, p.列表框2->x() + p.列表框2->width());
      break;
    }
    case ui::BarChartPageIndex: {
      ui::BarChartPage &p = f.barChart;
      SetHeight(p.图片框3, H - 60);
      SetHeight(p.柱状图控件1, H - 60);
      SetWidth(p.柱状图控件1, W - p.图片框3->width() - 34);
      break;
    }
    case ui::DocumentPageIndex: {
      ui::DocumentPage &p = f.documents;
      SetHeight(p.图片框66, H - 60);
      SetHeight(p.超级列表框9, H - 60);
      SetWidth(p.超级列表框9, W - 34 - p.图片框66->width());
      break;
    }
    case ui::ReportPageIndex: {
      ui::ReportPage &p = f.reports;
      SetHeight(p.图片框7, H - 60);
      SetHeight(p.超级列表框10, p.图片框7->height());
      SetWidth(p.超级列表框10, W - 34 - p.图片框7->width());
      break;
    }
    case ui::SplitPageIndex: {
      ui::SplitPage &p = f.split;
      SetWidth(p.超级列表框11, W - p.图片框16->width() - 34);
      SetHeight(p.图片框16, H - 60);
      SetHeight(p.超级列表框11, H - 60);
      break;
    }
    case ui::PieChartPageIndex: {
      ui::PieChartPage &p = f.pieChart;
      SetHeight(p.图片框4, H - 60);
      SetWidth(p.饼形图控件1, W - p.图片框4->width() - 34);
      SetHeight(p.饼形图控件1, H - 60);
      break;
    }
    case ui::MemoPageIndex: {
      ui::MemoPage &p = f.memo;
      SetHeight(p.图片框13, H - 60);
      SetHeight(p.画板1, p.图片框13->height());
      SetWidth(p.画板1, W - p.图片框13->width() - 34);
      if (m_panels.memo) m_panels.memo->ArrangeMemoBoard();
      p.编辑框9->setFocus();
      break;
    }
    case ui::AdjustPageIndex: {
      ui::AdjustPage &p = f.adjust;
      SetHeight(p.图片框15, H - p.列表框4->height() - 60);
      SetWidth(p.超级列表框2, W - p.列表框4->width() - 34);
      SetHeight(p.超级列表框2, H - 60);
      break;
    }
    case ui::LoginPageIndex: {
      ui::LoginPage &p = f.login;
      SetLeft(p.登陆图片框, (W - p.登陆图片框->width()) / 2);
      break;
    }
    case ui::PricingPageIndex: {
      ui::PricingPage &p = f.pricing;
      SetWidth(p.超表3, W - p.标签28->width() - 34);
      SetHeight(p.超表3, H - 60);
      break;
    }
    default:
      break;
  }
  LetEventsRun();
}
