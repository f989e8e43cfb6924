#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "ui/adjust_page.h"
#include "ui/bar_chart_page.h"
#include "ui/document_page.h"
#include "ui/goods_page.h"
#include "ui/inventory_page.h"
#include "ui/login_page.h"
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

// Content pages of 高级选择夹8.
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
  QTabWidget *高级选择夹1 = nullptr;  // ribbon
  QTabWidget *高级选择夹8 = nullptr;  // content pages, tab strip hidden
  QLabel *标签8 = nullptr;             // breadcrumb
  QLabel *状态栏 = nullptr;            // status bar

  // Ribbon buttons.
  QPushButton *图形按钮1 = nullptr;  // 零售
  QPushButton *按钮3 = nullptr;      // 供货商设置
  QPushButton *按钮4 = nullptr;      // 进货
  QPushButton *按钮17 = nullptr;     // 商品增补
  QPushButton *按钮13 = nullptr;     // 商品拆分
  QPushButton *按钮21 = nullptr;     // 价格调整
  QPushButton *按钮5 = nullptr;      // 补充定价
  QPushButton *按钮11 = nullptr;     // 新增会员
  QPushButton *按钮6 = nullptr;      // 当前库存
  QPushButton *按钮8 = nullptr;      // 单据查询
  QPushButton *按钮9 = nullptr;      // 报表
  QPushButton *按钮7 = nullptr;      // 经营图表
  QPushButton *按钮15 = nullptr;     // 占比分析
  QPushButton *按钮12 = nullptr;     // 举办活动
  QPushButton *按钮10 = nullptr;     // 选项
  QPushButton *按钮19 = nullptr;     // 备忘录
  QGroupBox *分组框1 = nullptr;      // vendor notice
  QLabel *超级链接框1 = nullptr;     // "详情请访问"
  QLabel *图片框23 = nullptr;        // opens the follow-us window
  QLabel *标签31 = nullptr;          // notice text

  SalesPage sales;
  SupplierPage suppliers;
  PurchasePage purchase;
  GoodsPage goods;
  InventoryPage inventory;
  BarChartPage barChart;
  DocumentPage documents;
  ReportPage reports;
  OptionsPage options;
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
