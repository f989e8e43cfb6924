/*
 * Lays out the main window: a ribbon of tabs with their buttons, the content pages below it, and
 * the status labels along the bottom. Pointers to the controls go into the caller's MainForm,
 * through which the rest of the program reaches them; the ribbon buttons are created here without
 * click handlers. The sales page is built at once, while the other sixteen pages are added empty
 * and their builders handed to LazyPages. Pages have to be added in the order of the Page enum,
 * because a page's index is simply its position. The follow-us dialog is separate and uses none of
 * this state.
 */
#include "ui/main_form.h"

#include <QDialog>
#include <QPainter>
#include <QTabBar>

#include "ui/controls.h"
#include "ui/page_tabs.h"

namespace ui {

namespace {

// The new page goes behind the existing ones, so its index is the number of pages added before it.
// The caption is passed on to the tab even where the strip is hidden.
QWidget *AddPage(QTabWidget *tabs, const QString &caption) {
  auto *page = new QWidget(tabs);
  tabs->addTab(page, caption);
  return page;
}

// Slots count from 0 on each tab. A button is 86 wide and the next starts 92 further on, leaving a
// gap of 6: slot 5 starts at 8 + 5 * 92 = 468 and ends at 554.
QPushButton *RibbonButton(QWidget *tab, const QString &name, const QString &caption, int slot) {
  return MakeButton<QPushButton>(tab, name, caption, 8 + slot * 92, 6, 86, 52);
}

// Draws the picture in code, so no image file has to be shipped or found. Its 200 × 200 pixels
// match the label that shows it, and the font is sized in pixels to keep the text in proportion to
// it.
QPixmap FollowUsPicture() {
  QPixmap picture(200, 200);
  picture.fill(QColor(0, 96, 192));
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(28);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Kassimo\n公众号"));
  return picture;
}

}  // namespace

// Call this once per form. The deferred builders keep a reference to f, so f must stay alive and
// at the same address for as long as a page may still be built. Until its page is built, a page
// struct such as f.goods holds only null pointers.
void BuildMainForm(QWidget *window, MainForm &f) {
  f.window = window;
  f.ribbonTabs = Make<QTabWidget>(window, QStringLiteral("高级选择夹1"), 0, 0, 784, 94);
  QWidget *saleTab = AddPage(f.ribbonTabs, QStringLiteral("商品销售"));
  QWidget *purchaseTab = AddPage(f.ribbonTabs, QStringLiteral("进货管理"));
  QWidget *memberTab = AddPage(f.ribbonTabs, QStringLiteral("会员业务"));
  QWidget *queryTab = AddPage(f.ribbonTabs, QStringLiteral("数据查询"));
  QWidget *otherTab = AddPage(f.ribbonTabs, QStringLiteral("其他"));
  QWidget *moreTab = AddPage(f.ribbonTabs, QStringLiteral("更多软件"));
  QWidget *followTab = AddPage(f.ribbonTabs, QStringLiteral("关注有礼"));
  QWidget *newsTab = AddPage(f.ribbonTabs, QStringLiteral("最新消息"));

  f.retailButton = RibbonButton(saleTab, QStringLiteral("图形按钮1"), QStringLiteral("零售"), 0);
  f.suppliersButton =
      RibbonButton(purchaseTab, QStringLiteral("按钮3"), QStringLiteral("供货商设置"), 0);
  f.purchaseButton = RibbonButton(purchaseTab, QStringLiteral("按钮4"), QStringLiteral("进货"), 1);
  f.addGoodsButton =
      RibbonButton(purchaseTab, QStringLiteral("按钮17"), QStringLiteral("商品增补"), 2);
  f.splitGoodsButton =
      RibbonButton(purchaseTab, QStringLiteral("按钮13"), QStringLiteral("商品拆分"), 3);
  f.adjustPriceButton =
      RibbonButton(purchaseTab, QStringLiteral("按钮21"), QStringLiteral("价格调整"), 4);
  f.unpricedGoodsButton =
      RibbonButton(purchaseTab, QStringLiteral("按钮5"), QStringLiteral("补充定价"), 5);
  f.newMemberButton =
      RibbonButton(memberTab, QStringLiteral("按钮11"), QStringLiteral("新增会员"), 0);
  f.memberReportButton =
      RibbonButton(memberTab, QStringLiteral("按钮会员报表"), QStringLiteral("会员报表"), 1);
  f.currentStockButton =
      RibbonButton(queryTab, QStringLiteral("按钮6"), QStringLiteral("当前库存"), 0);
  f.documentsButton =
      RibbonButton(queryTab, QStringLiteral("按钮8"), QStringLiteral("单据查询"), 1);
  f.reportsButton = RibbonButton(queryTab, QStringLiteral("按钮9"), QStringLiteral("报表"), 2);
  f.businessChartButton =
      RibbonButton(queryTab, QStringLiteral("按钮7"), QStringLiteral("经营图表"), 3);
  f.shareChartButton =
      RibbonButton(queryTab, QStringLiteral("按钮15"), QStringLiteral("占比分析"), 4);
  f.cashUpButton = RibbonButton(queryTab, QStringLiteral("日结按钮"), QStringLiteral("日结"), 5);
  f.promotionButton =
      RibbonButton(otherTab, QStringLiteral("按钮12"), QStringLiteral("举办活动"), 0);
  f.optionsButton = RibbonButton(otherTab, QStringLiteral("按钮10"), QStringLiteral("选项"), 1);
  f.memoButton = RibbonButton(otherTab, QStringLiteral("按钮19"), QStringLiteral("备忘录"), 2);
  f.changeShiftButton =
      RibbonButton(otherTab, QStringLiteral("交班按钮"), QStringLiteral("交班"), 3);

  f.noticeGroup = MakeGroup(moreTab, QStringLiteral("分组框1"), QString(), 8, 0, 600, 62);
  MakeLabel(f.noticeGroup, QStringLiteral("分组框1说明"),
            QStringLiteral(
                "本软件为免费单机版。需要多店联网、会员积分等更多功能，请了解我们的完整版本。"),
            8, 8, 480, 24);
  f.productLink = MakeLabel(f.noticeGroup, QStringLiteral("超级链接框1"),
                            QStringLiteral("详情请访问"), 8, 32, 120, 24);
  // Looks and points like a link; the window opens the address on a click.
  QFont linkFont = f.productLink->font();
  linkFont.setUnderline(true);
  f.productLink->setFont(linkFont);
  SetTextColour(f.productLink, QColor(0, 0, 238));
  f.productLink->setCursor(Qt::PointingHandCursor);
  // Shrinks the label to its text, so the hand cursor and the clickable area end where the words
  // do. It has to follow the font change to measure the final text.
  f.productLink->adjustSize();
  f.followUsPicture = MakeLabel(followTab, QStringLiteral("图片框23"),
                                QStringLiteral("点击关注我们的公众号"), 8, 6, 220, 52);
  f.followUsPicture->setFrameShape(QFrame::Box);
  f.followUsPicture->setAlignment(Qt::AlignCenter);
  f.followUsPicture->setCursor(Qt::PointingHandCursor);
  f.noticeLabel = MakeLabel(newsTab, QStringLiteral("标签31"), QString(), 8, 6, 760, 52);
  f.noticeLabel->setWordWrap(true);

  f.breadcrumbLabel = MakeLabel(window, QStringLiteral("标签8"), QString(), 560, 40, 24, 24);
  // Starts one pixel left of the window and one pixel above the ribbon's lower edge (93 against 0
  // + 94).
  f.contentPages = Make<PageTabs>(window, QStringLiteral("高级选择夹8"), -1, 93, 889, 554);
  f.contentPages->tabBar()->hide();
  // No frame around the pages: a page is then as large as the content area the placement
  // rules measure, and a panel placed flush right or at the bottom is not cut by the frame.
  f.contentPages->setDocumentMode(true);
  // Only the sale page, the first the user sees, is built now: every other page waits until it
  // is first opened or asked for (ui::LazyPages), so a start holds the controls, fonts and
  // code of one page.
  f.lazyPages = new LazyPages(f.contentPages);
  // Adds the empty page now and registers its builder for later, so all indexes are settled before
  // any deferred page exists. The assertion catches a call out of step with the Page enum, but
  // only in debug builds; in a release build a wrong order would attach a builder to the wrong
  // page. A new page therefore needs its enum value and its call here in the same position.
  auto later = [&f](const QString &caption, int index, std::function<void(QWidget *)> build) {
    QWidget *page = AddPage(f.contentPages, caption);
    Q_ASSERT(f.contentPages->indexOf(page) == index);
    f.lazyPages->Defer(index, std::move(build));
  };
  // Being the first page added, this one gets index 0, which is SalesPageIndex.
  BuildSalesPage(AddPage(f.contentPages, QStringLiteral("销售")), f.sales);
  later(QStringLiteral("添加供货商"), SupplierPageIndex,
        [&f](QWidget *page) { BuildSupplierPage(page, f.suppliers); });
  later(QStringLiteral("进货"), PurchasePageIndex,
        [&f](QWidget *page) { BuildPurchasePage(page, f.purchase); });
  later(QStringLiteral("信息补全"), GoodsPageIndex,
        [&f](QWidget *page) { BuildGoodsPage(page, f.goods); });
  later(QStringLiteral("库存"), InventoryPageIndex,
        [&f](QWidget *page) { BuildInventoryPage(page, f.inventory); });
  later(QStringLiteral("柱图"), BarChartPageIndex,
        [&f](QWidget *page) { BuildBarChartPage(page, f.barChart); });
  later(QStringLiteral("单据"), DocumentPageIndex,
        [&f](QWidget *page) { BuildDocumentPage(page, f.documents); });
  later(QStringLiteral("报表"), ReportPageIndex,
        [&f](QWidget *page) { BuildReportPage(page, f.reports); });
  // The order matters: BuildOptionsPage sets f.options.page and creates the sections, the accounts
  // group is then built on that page, and PlaceInSection finally moves it into the Operators
  // section. Run earlier, the last two steps would meet null pointers.
  later(QStringLiteral("界面"), OptionsPageIndex, [&f](QWidget *page) {
    BuildOptionsPage(page, f.options);
    BuildAccountsGroup(f.options.page, f.accounts);
    PlaceInSection(f.options, OptionsSection::Operators, f.accounts.group, SettingScope::Shop);
  });
  later(QStringLiteral("拆分"), SplitPageIndex,
        [&f](QWidget *page) { BuildSplitPage(page, f.split); });
  later(QStringLiteral("占比"), PieChartPageIndex,
        [&f](QWidget *page) { BuildPieChartPage(page, f.pieChart); });
  later(QStringLiteral("活动"), PromotionPageIndex,
        [&f](QWidget *page) { BuildPromotionPage(page, f.promotion); });
  later(QStringLiteral("会员"), MemberPageIndex,
        [&f](QWidget *page) { BuildMemberPage(page, f.member); });
  later(QStringLiteral("记事板"), MemoPageIndex,
        [&f](QWidget *page) { BuildMemoPage(page, f.memo); });
  later(QStringLiteral("调价"), AdjustPageIndex,
        [&f](QWidget *page) { BuildAdjustPage(page, f.adjust); });
  later(QStringLiteral("登陆"), LoginPageIndex,
        [&f](QWidget *page) { BuildLoginPage(page, f.login); });
  later(QStringLiteral("定价"), PricingPageIndex,
        [&f](QWidget *page) { BuildPricingPage(page, f.pricing); });
  // Without the frame nothing paints behind the panels: each page fills itself in the light
  // colour of the input fields rather than showing the window's blue.
  for (int i = 0; i < f.contentPages->count(); ++i) {
    // This covers the pages still empty as well, so a deferred page already has its background
    // when its builder runs. Setting the palette alone would not be enough: a plain child widget
    // paints its Window colour only with autoFillBackground on.
    QWidget *page = f.contentPages->widget(i);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    page->setPalette(palette);
    page->setAutoFillBackground(true);
  }

  // The labels at 624 overlap the lower edge of the content pages, which reach 93 + 554 = 647. As
  // later siblings they are stacked in front; created before the pages, they would be covered by
  // them.
  f.statusBar = MakeLabel(window, QStringLiteral("状态栏"), QString(), -8, 624, 784, 24);
  SetTextColour(f.statusBar, Qt::white);
  f.backupIndicator = MakeLabel(window, QStringLiteral("备份指示"),
                                QStringLiteral("正在备份今天的数据…"), 600, 624, 176, 24);
  f.backupIndicator->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTextColour(f.backupIndicator, Qt::white);
  // An explicitly hidden child stays hidden when its window is shown, so the indicator appears
  // only once someone makes it visible. The offline banner below relies on the same rule.
  f.backupIndicator->setVisible(false);
  f.offlineBanner = MakeLabel(window, QStringLiteral("离线横幅"), QString(), 400, 624, 300, 24);
  f.offlineBanner->setAlignment(Qt::AlignCenter);
  SetTextColour(f.offlineBanner, Qt::white);
  f.offlineBanner->setStyleSheet(QStringLiteral("QLabel { background: #d9480f; font-weight: bold; }"));
  f.offlineBanner->setVisible(false);
}

// Blocks in exec() until the user closes the dialog. The dialog lives on the stack and owns its
// labels, so everything is gone on return and each call starts afresh.
void ShowFollowUsWindow(QWidget *parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("关注窗口"));
  dialog.setWindowTitle(QStringLiteral("关注有礼"));
  dialog.setFixedSize(257, 294);
  QLabel *picture = MakeLabel(&dialog, QStringLiteral("图片框1"), QString(), 28, 16, 200, 200);
  picture->setPixmap(FollowUsPicture());
  QLabel *label = MakeLabel(&dialog, QStringLiteral("标签1"),
                            QStringLiteral(" 请关注我们的公众号，更多惊喜等着您"), 8, 228, 241, 40);
  label->setWordWrap(true);
  dialog.exec();
}

}  // namespace ui
