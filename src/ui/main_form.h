#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "ui/accounts_group.h"
#include "ui/adjust_page.h"
#include "ui/bar_chart_page.h"
#include "ui/document_page.h"
#include "ui/goods_page.h"
#include "ui/inventory_page.h"
#include "ui/lazy_pages.h"
#include "ui/login_page.h"
#include "ui/member_page.h"
#include "ui/memo_page.h"
#include "ui/options_page.h"
#include "ui/pie_chart_page.h"
#include "ui/pricing_page.h"
#include "ui/promotion_page.h"
#include "ui/purchase_page.h"
#include "ui/report_page.h"
#include "ui/sales_page.h"
#include "ui/split_page.h"
#include "ui/supplier_page.h"

namespace ui {

// The pages of contentPages.
enum Page {
  SalesPageIndex = 0,
  SupplierPageIndex = 1,
  PurchasePageIndex = 2,
  GoodsPageIndex = 3,
  InventoryPageIndex = 4,
  BarChartPageIndex = 5,
  DocumentPageIndex = 6,
  ReportPageIndex = 7,
  OptionsPageIndex = 8,
  SplitPageIndex = 9,
  PieChartPageIndex = 10,
  PromotionPageIndex = 11,
  MemberPageIndex = 12,
  MemoPageIndex = 13,
  AdjustPageIndex = 14,
  LoginPageIndex = 15,
  PricingPageIndex = 16,
};

// The controls of the main window, each with its form name.
struct MainForm {
  QWidget *window = nullptr;
  QTabWidget *ribbonTabs = nullptr;
  QTabWidget *contentPages = nullptr;  // tab strip hidden: the ribbon chooses the page
  // Pages built on first need: Ensure a page before reaching into its controls.
  LazyPages *lazyPages = nullptr;
  QLabel *breadcrumbLabel = nullptr;
  QLabel *statusBar = nullptr;
  // At the right end of the status bar while the daily backup runs in the background.
  QLabel *backupIndicator = nullptr;
  // "离线销售中：N 单待上传" while the server is away, on every page.
  QLabel *offlineBanner = nullptr;

  // Ribbon buttons, each with its caption.
  QPushButton *retailButton = nullptr;         // 零售
  QPushButton *suppliersButton = nullptr;      // 供货商设置
  QPushButton *purchaseButton = nullptr;       // 进货
  QPushButton *addGoodsButton = nullptr;       // 商品增补
  QPushButton *splitGoodsButton = nullptr;     // 商品拆分
  QPushButton *adjustPriceButton = nullptr;    // 价格调整
  QPushButton *unpricedGoodsButton = nullptr;  // 补充定价
  QPushButton *newMemberButton = nullptr;      // 新增会员
  QPushButton *memberReportButton = nullptr;   // 会员报表
  QPushButton *currentStockButton = nullptr;   // 当前库存
  QPushButton *documentsButton = nullptr;      // 单据查询
  QPushButton *reportsButton = nullptr;        // 报表
  QPushButton *businessChartButton = nullptr;  // 经营图表
  QPushButton *shareChartButton = nullptr;     // 占比分析
  QPushButton *cashUpButton = nullptr;         // 日结: the day's cash-up window
  QPushButton *promotionButton = nullptr;      // 举办活动
  QPushButton *optionsButton = nullptr;        // 选项
  QPushButton *memoButton = nullptr;           // 备忘录
  QPushButton *changeShiftButton = nullptr;    // 交班: back to the login page
  QGroupBox *noticeGroup = nullptr;            // the vendor's update notice
  QLabel *productLink = nullptr;               // "详情请访问": opens the product page
  QLabel *followUsPicture = nullptr;           // opens the follow-us window
  QLabel *noticeLabel = nullptr;

  SalesPage sales;
  SupplierPage suppliers;
  PurchasePage purchase;
  GoodsPage goods;
  InventoryPage inventory;
  BarChartPage barChart;
  DocumentPage documents;
  ReportPage reports;
  OptionsPage options;
  AccountsGroup accounts;  // on the options page
  SplitPage split;
  PieChartPage pieChart;
  PromotionPage promotion;
  MemberPage member;
  MemoPage memo;
  AdjustPage adjust;
  LoginPage login;
  PricingPage pricing;
};

// Builds every control of the main window into window (designed at 963 × 699).
void BuildMainForm(QWidget *window, MainForm &form);

// The follow-us window: a picture over a one-line invitation.
void ShowFollowUsWindow(QWidget *parent);

}  // namespace ui
