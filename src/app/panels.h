#pragma once

#include <memory>

#include "app/options_panel.h"
#include "charts/bar_chart_panel.h"
#include "charts/pie_chart_panel.h"
#include "display/customer_display_panel.h"
#include "discounts/discount_settings_panel.h"
#include "display/display_settings_panel.h"
#include "imports/import_panel.h"
#include "held/held_panel.h"
#include "labels/label_panel.h"
#include "masterdata/goods_panel.h"
#include "masterdata/supplier_panel.h"
#include "memo/memo_panel.h"
#include "operators/accounts_panel.h"
#include "operators/login_panel.h"
#include "members/counter_panel.h"
#include "members/member_options_panel.h"
#include "members/member_panel.h"
#include "offline/offline_panel.h"
#include "offline/offline_settings_panel.h"
#include "pricing/adjust_panel.h"
#include "pricing/unpriced_panel.h"
#include "promotions/promotion_panel.h"
#include "purchasing/purchase_panel.h"
#include "receipts/receipt_print_panel.h"
#include "reports/document_panel.h"
#include "reports/inventory_panel.h"
#include "reports/list_export_panel.h"
#include "reports/report_panel.h"
#include "reorder/reorder_panel.h"
#include "returns/return_panel.h"
#include "scale/scale_options_panel.h"
#include "sales/counter_key_panel.h"
#include "sales/sales_panel.h"
#include "shifts/shift_panel.h"
#include "split/split_panel.h"
#include "stocktake/stocktake_panel.h"

namespace app {

// One panel per content page with behaviour; created once the database is open.
struct Panels {
  // Before the sale panel, which asks it for the member of a sale.
  std::unique_ptr<members::CounterPanel> counter;
  std::unique_ptr<sales::SalesPanel> sales;
  std::unique_ptr<held::HeldPanel> held;  // 挂单 and 取单 on the sale page
  std::unique_ptr<masterdata::SupplierPanel> suppliers;
  std::unique_ptr<purchasing::PurchasePanel> purchase;
  std::unique_ptr<masterdata::GoodsPanel> goods;
  std::unique_ptr<imports::ImportPanel> goodsImport;
  std::unique_ptr<labels::LabelPanel> labels;
  std::unique_ptr<reports::InventoryPanel> inventory;
  std::unique_ptr<reports::ListExportPanel> listExports;  // the goods list and the stock
  std::unique_ptr<charts::BarChartPanel> barChart;
  std::unique_ptr<reports::DocumentPanel> documents;
  std::unique_ptr<reports::ReportPanel> reports;
  std::unique_ptr<app::OptionsPanel> options;
  std::unique_ptr<split::SplitPanel> split;
  std::unique_ptr<charts::PieChartPanel> pieChart;
  std::unique_ptr<memo::MemoPanel> memo;
  std::unique_ptr<pricing::AdjustPanel> adjust;
  std::unique_ptr<pricing::UnpricedPanel> unpriced;
  std::unique_ptr<operators::LoginPanel> login;
  std::unique_ptr<operators::AccountsPanel> accounts;
  std::unique_ptr<members::MemberPanel> members;
  std::unique_ptr<members::MemberOptionsPanel> memberOptions;
  std::unique_ptr<scale::ScaleOptionsPanel> scaleOptions;
  std::unique_ptr<promotions::PromotionPanel> promotions;
  std::unique_ptr<receipts::ReceiptPrintPanel> receipts;
  std::unique_ptr<returns::ReturnPanel> returns;
  std::unique_ptr<reorder::ReorderPanel> reorder;
  std::unique_ptr<stocktake::StockTakePanel> stockTake;  // 盘点 and 报损 on the inventory page
  std::unique_ptr<shifts::ShiftPanel> shifts;  // 交班
  // The customer window and pole display, fed by the sale panel; and their settings.
  std::unique_ptr<display::CustomerDisplayPanel> display;
  std::unique_ptr<display::DisplaySettingsPanel> displaySettings;
  std::unique_ptr<discounts::DiscountSettingsPanel> discountSettings;
  std::unique_ptr<offline::OfflineSettingsPanel> offlineSettings;  // a till on a server only
  // Selling on while the server is away (a till on a server only); it stores the sale
  // panel's checkouts, so it goes before the sale panel.
  std::unique_ptr<offline::OfflinePanel> offline;
  // Last: its handlers call the panels above, and it goes first. Made just after the sale
  // panel (app/counter_key_wiring.h).
  std::unique_ptr<sales::CounterKeyPanel> counterKeys;
};

}  // namespace app
