#include "ui/sales_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

void SetPixelFont(QWidget *w, int pixels, bool bold) {
  QFont font = w->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  w->setFont(font);
}

}  // namespace

void BuildSalesPage(QWidget *page, SalesPage &p) {
  p.page = page;
  p.checkoutPanel = MakeBox(page, QStringLiteral("图片框2"), 8, 32, 353, 482);
  // On the breadcrumb's row, right above the total and clear of the breadcrumb's text.
  // Above the grid, left-aligned: the 满减, a discount on the sale and 抹零 side by side need
  // more room than the space beside the page's path.
  p.spendSavingLabel = MakeLabel(page, QStringLiteral("满减提示"), QString(), 362, 6, 631, 22);
  p.spendSavingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetPixelFont(p.spendSavingLabel, 14, true);
  SetTextColour(p.spendSavingLabel, QColor(220, 0, 0));
  // The sale's totals head the column: the amount large enough to read from the customer's
  // side of the counter.
  MakeLabel(p.checkoutPanel, QStringLiteral("标签总金额"), QStringLiteral("总金额："), 8, 20, 64,
            24);
  p.totalAmountLabel =
      MakeLabel(p.checkoutPanel, QStringLiteral("标签2"), QStringLiteral("0.00"), 72, 2, 273, 50);
  SetPixelFont(p.totalAmountLabel, 40, true);
  SetTextColour(p.totalAmountLabel, QColor(220, 0, 0));
  MakeLabel(p.checkoutPanel, QStringLiteral("标签总数量"), QStringLiteral("总数量："), 8, 54, 64,
            24);
  p.totalQuantityLabel =
      MakeLabel(p.checkoutPanel, QStringLiteral("透明标签3"), QStringLiteral("0"), 72, 54, 120, 24);
  // The counter scale's live weight, on the quantity's row; shown only with a scale.
  p.scaleWeightLabel =
      MakeLabel(p.checkoutPanel, QStringLiteral("秤重量标签"), QString(), 196, 54, 152, 24);
  p.scaleWeightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTextColour(p.scaleWeightLabel, QColor(0, 96, 192));
  p.scaleWeightLabel->setVisible(false);
  MakeLabel(p.checkoutPanel, QStringLiteral("标签销售单号"), QStringLiteral("销售单号："), 8, 80,
            64, 24);
  p.saleNumberLabel =
      MakeLabel(p.checkoutPanel, QStringLiteral("透明标签2"), QString(), 72, 80, 216, 24);
  MakeLabel(p.checkoutPanel, QStringLiteral("标签条码"), QStringLiteral("条码："), 8, 113, 64, 24);
  p.barcodeBox = Make<QLineEdit>(p.checkoutPanel, QStringLiteral("编辑框1"), 72, 113, 216, 24);
  p.lookUpButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("按钮14"),
                                           QStringLiteral("查询"), 292, 113, 56, 24);
  p.checkoutButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("按钮2"),
                                             QStringLiteral("结  算"), 8, 145, 164, 36);
  SetPixelFont(p.checkoutButton, 18, true);
  p.cancelSaleButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("按钮30"),
                                               QStringLiteral("取  消"), 184, 145, 164, 36);
  SetPixelFont(p.cancelSaleButton, 18, false);
  p.regularCustomerRadio = MakeButton<QRadioButton>(p.checkoutPanel, QStringLiteral("单选框9"),
                                                    QStringLiteral("普通客户"), 8, 186, 100, 20);
  p.regularCustomerRadio->setChecked(true);
  p.memberCustomerRadio = MakeButton<QRadioButton>(p.checkoutPanel, QStringLiteral("单选框10"),
                                                   QStringLiteral("会员客户"), 120, 186, 100, 20);
  // On the customer row, right of the two kinds: a return starts from a customer too.
  p.returnButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("退货按钮"),
                                           QStringLiteral("退  货"), 248, 183, 100, 26);
  p.holdButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("挂单按钮"),
                                         QStringLiteral("挂 单"), 8, 212, 100, 26);
  p.recallButton = MakeButton<QPushButton>(p.checkoutPanel, QStringLiteral("取单按钮"),
                                           QStringLiteral("取 单"), 116, 212, 100, 26);
  p.memberPanel = MakeBox(p.checkoutPanel, QStringLiteral("会员信息框"), 0, NameSearchTop, 353, 62);
  MakeLabel(p.memberPanel, QStringLiteral("标签会员卡"), QStringLiteral("会员卡："), 8, 4, 64, 24);
  p.memberCardBox = Make<QLineEdit>(p.memberPanel, QStringLiteral("会员卡号框"), 72, 4, 276, 24);
  p.memberCardBox->setPlaceholderText(QStringLiteral("刷卡，或输入卡号、手机号后回车"));
  p.memberInfoLabel =
      MakeLabel(p.memberPanel, QStringLiteral("会员信息标签"), QString(), 8, 32, 340, 26);
  SetTextColour(p.memberInfoLabel, QColor(0, 96, 192));
  p.memberPanel->setVisible(false);
  // The form placed this box and its list one pixel left of their container, to hide a border
  // under its edge; here that would only cut the list's own frame, so they start at 0.
  p.nameSearchPanel =
      MakeBox(p.checkoutPanel, QStringLiteral("图片框8"), 0, NameSearchTop, 353, 481 - NameSearchTop);
  MakeLabel(p.nameSearchPanel, QStringLiteral("标签品名"), QStringLiteral("品名："), 9, 8, 64, 24);
  p.nameSearchBox = Make<QLineEdit>(p.nameSearchPanel, QStringLiteral("编辑框2"), 73, 8, 276, 24);
  p.nameSearchBox->setPlaceholderText(QStringLiteral("输入商品名称的一部分"));
  p.nameSearchResults =
      Make<QListWidget>(p.nameSearchPanel, QStringLiteral("列表框3"), 0, 40, 353, 231);
  p.saleGrid = Make<QTableWidget>(page, QStringLiteral("高级表格1"), 360, 32, 633, 482);
}

}  // namespace ui
