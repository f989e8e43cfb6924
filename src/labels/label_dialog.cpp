/*
 * Lets an operator pick goods, see their labels and print them to a system printer, a PDF or a
 * label printer. ShowSource fills the choices and the goods list; changes to the list or the
 * options then schedule a preview of one page. Print reads the ticked goods again, lays them all
 * out and hands them to one of three output methods, which on success end in Printed, where the
 * prices are recorded. The list rows and m_goods run in parallel, and m_filling holds back
 * previews while rows change in bulk.
 */
#include "labels/label_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "labels/label_batch.h"
#include "labels/label_drawing_view.h"
#include "labels/label_preview_view.h"
#include "labels/label_records.h"
#include "labels/tspl.h"
#include "operators/rights_panel.h"
#include "receipts/printer_address.h"
#include "receipts/printer_send.h"
#include "store/clock.h"
#include "ui/controls.h"

namespace labels {

namespace {

// The position of a text is its LabelSource value: the box index is cast to the enum and back, so
// the order here must follow the enum.
const QStringList SourceTexts = {QStringLiteral("按类别"), QStringLiteral("查找商品"),
                                 QStringLiteral("上次打印后变价"), QStringLiteral("进货单")};
// Tied to LabelOutput by position in the same way; the index is also what the settings restore.
const QStringList OutputTexts = {QStringLiteral("系统打印机"), QStringLiteral("保存为PDF"),
                                 QStringLiteral("标签打印机（TSPL）")};
// The goods a search lists at most.
constexpr int SearchRowsAtMost = 1000;

// The order must match the header labels and the texts AddGoodsRows gives a row. The tick box sits
// in BarcodeColumn.
enum GoodsColumn {
  BarcodeColumn,
  NameColumn,
  PackingSizeColumn,
  UnitColumn,
  PriceColumn,
  PrintedColumn
};

// Printing labels records them and shows prices, never cost: goods work.
constexpr operators::Right LabelRight = operators::Right::ChangeMasterData;

}  // namespace

// Builds the controls at fixed places and restores the saved settings. The goods list stays empty
// until ShowSource is called.
LabelDialog::LabelDialog(store::Shop &shop, const operators::Session &session, QLabel *statusBar,
                         QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session), m_statusBar(statusBar) {
  setObjectName(QStringLiteral("打印价签"));
  setWindowTitle(QStringLiteral("打印价签"));
  setFixedSize(1000, 640);

  ui::MakeLabel(this, QStringLiteral("价签来源标题"), QStringLiteral("商品："), 12, 12, 56, 26);
  m_sourceBox = ui::Make<QComboBox>(this, QStringLiteral("价签来源"), 70, 12, 140, 26);
  m_sourceBox->addItems(SourceTexts);
  // The category box, the search box with its button, and the purchase box share this one place;
  // ShowSourceControls shows those that belong to the source.
  m_categoryBox = ui::Make<QComboBox>(this, QStringLiteral("价签类别"), 220, 12, 262, 26);
  m_searchBox = ui::Make<QLineEdit>(this, QStringLiteral("价签查找"), 220, 12, 196, 26);
  m_searchBox->setPlaceholderText(QStringLiteral("条码或商品名称"));
  m_searchButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签查找按钮"),
                                               QStringLiteral("查找"), 422, 12, 60, 26);
  m_purchaseBox = ui::Make<QComboBox>(this, QStringLiteral("价签进货单"), 220, 12, 262, 26);

  m_goodsList = ui::Make<QTreeWidget>(this, QStringLiteral("价签商品"), 12, 48, 470, 330);
  m_goodsList->setRootIsDecorated(false);
  m_goodsList->setUniformRowHeights(true);
  m_goodsList->setHeaderLabels({QStringLiteral("条码"), QStringLiteral("商品名称"),
                                QStringLiteral("规格型号"), QStringLiteral("单位"),
                                QStringLiteral("售价"), QStringLiteral("上次打印价")});
  // The widths add up to 466 of the list's 470, so widening one column means narrowing another.
  for (const auto &[column, width] : {QPair<int, int>{BarcodeColumn, 136},
                                      {NameColumn, 124},
                                      {PackingSizeColumn, 60},
                                      {UnitColumn, 36},
                                      {PriceColumn, 50},
                                      {PrintedColumn, 60}}) {
    m_goodsList->header()->resizeSection(column, width);
  }
  m_checkAllButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签全选"),
                                                 QStringLiteral("全选"), 12, 386, 80, 28);
  m_checkNoneButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签全不选"),
                                                  QStringLiteral("全不选"), 100, 386, 80, 28);
  m_countLabel = ui::MakeLabel(this, QStringLiteral("价签数量"), QString(), 192, 386, 290, 28);

  ui::MakeLabel(this, QStringLiteral("价签模板标题"), QStringLiteral("模板："), 12, 426, 56, 26);
  m_templateBox = ui::Make<QComboBox>(this, QStringLiteral("价签模板"), 70, 426, 262, 26);
  for (const LabelTemplate &t : LabelTemplates()) m_templateBox->addItem(t.name);
  ui::MakeLabel(this, QStringLiteral("价签输出标题"), QStringLiteral("输出："), 12, 462, 56, 26);
  m_outputBox = ui::Make<QComboBox>(this, QStringLiteral("价签输出"), 70, 462, 262, 26);
  m_outputBox->addItems(OutputTexts);
  ui::MakeLabel(this, QStringLiteral("价签打印机标题"), QStringLiteral("打印机："), 12, 498, 56,
                26);
  m_printerAddressBox =
      ui::Make<QLineEdit>(this, QStringLiteral("价签打印机地址"), 70, 498, 262, 26);
  m_printerAddressBox->setPlaceholderText(QStringLiteral("/dev/usb/lp0 或 192.168.1.60:9100"));
  m_resolutionBox =
      ui::Make<QComboBox>(this, QStringLiteral("价签打印机分辨率"), 340, 498, 100, 26);
  m_resolutionBox->addItems({QStringLiteral("203 dpi"), QStringLiteral("300 dpi")});
  m_messageLabel = ui::MakeLabel(this, QStringLiteral("价签提示"), QString(), 12, 534, 470, 50);
  m_messageLabel->setWordWrap(true);
  m_messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_printButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签打印按钮"),
                                              QStringLiteral("打印"), 262, 596, 100, 32);
  m_closeButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签关闭按钮"),
                                              QStringLiteral("关闭"), 382, 596, 100, 32);

  m_preview = ui::Make<LabelPreviewView>(this, QStringLiteral("价签预览"), 494, 12, 494, 572);
  m_previousPageButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签上一页"),
                                                     QStringLiteral("上一页"), 494, 596, 80, 32);
  m_pageLabel = ui::MakeLabel(this, QStringLiteral("价签页码"), QString(), 584, 596, 314, 32);
  m_pageLabel->setAlignment(Qt::AlignCenter);
  m_nextPageButton = ui::MakeButton<QPushButton>(this, QStringLiteral("价签下一页"),
                                                 QStringLiteral("下一页"), 908, 596, 80, 32);

  // Restored before the signals are connected, so setting the boxes starts no preview.
  const LabelSettings settings = ReadLabelSettings(shop);
  m_templateBox->setCurrentText(LabelTemplateNamed(settings.templateName).name);
  m_outputBox->setCurrentIndex(int(settings.output));
  m_printerAddressBox->setText(settings.printerAddress);
  m_resolutionBox->setCurrentIndex(settings.dotsPerMm == 12 ? 1 : 0);

  connect(m_sourceBox, &QComboBox::currentIndexChanged, this, [this] {
    ShowSourceControls();
    FillGoods();
  });
  connect(m_categoryBox, &QComboBox::currentIndexChanged, this, [this] { FillGoods(); });
  connect(m_purchaseBox, &QComboBox::currentIndexChanged, this, [this] { FillGoods(); });
  connect(m_searchBox, &QLineEdit::returnPressed, this, [this] { FillGoods(); });
  connect(m_searchButton, &QPushButton::clicked, this, [this] { FillGoods(); });
  // Comes for ticks set by code as well as by the operator, which is why bulk changes raise
  // m_filling.
  connect(m_goodsList, &QTreeWidget::itemChanged, this, [this] { SchedulePreview(); });
  connect(m_checkAllButton, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(m_checkNoneButton, &QPushButton::clicked, this, [this] { CheckAll(false); });
  for (QComboBox *box : {m_templateBox, m_outputBox, m_resolutionBox}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      // Another template can hold a different number of labels a page, so the old page number
      // would point at other goods; the preview starts again from the first page.
      m_page = 0;
      SchedulePreview();
    });
  }
  connect(m_previousPageButton, &QPushButton::clicked, this, [this] { TurnPage(-1); });
  connect(m_nextPageButton, &QPushButton::clicked, this, [this] { TurnPage(1); });
  connect(m_printButton, &QPushButton::clicked, this, &LabelDialog::Print);
  connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}

// The dialog can be destroyed without a close event, so a running send is waited for here too.
LabelDialog::~LabelDialog() { WaitForSending(); }

// Blocks the calling thread until the send has ended, and returns at once when there is none:
// m_watcher is null except from the start of a send until its finished handler runs.
void LabelDialog::WaitForSending() {
  // Every wait of the send is bounded, so this ends.
  if (m_watcher) m_watcher->waitForFinished();
}

// The settings are saved on closing as well as on printing, so choices made without printing are
// kept.
void LabelDialog::closeEvent(QCloseEvent *event) {
  WaitForSending();
  SaveSettings();
  QDialog::closeEvent(event);
}

// Shows a message in the dialog and, when there is one, in the main status bar. The preview writes
// its own problems to the label directly, so they do not reach the status bar.
void LabelDialog::Say(const QString &text) {
  m_messageLabel->setText(text);
  if (m_statusBar) m_statusBar->setText(text);
}

void LabelDialog::ShowSource(LabelSource source, const QString &searchText) {
  m_messageLabel->clear();
  try {
    // Kept for both the preview and the print, so the two show member prices by the same rule
    // until ShowSource is called again.
    m_memberPrice = LabelMemberPrice(m_shop);
    FillSourceChoices();
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
  }
  m_searchBox->setText(searchText);
  // With the signal blocked the list is filled once, by the explicit call below. That call is also
  // needed when the source is already the current one, as an unchanged index sends no signal.
  const QSignalBlocker blocker(m_sourceBox);
  m_sourceBox->setCurrentIndex(int(source));
  ShowSourceControls();
  FillGoods();
}

void LabelDialog::FillSourceChoices() {
  // Clearing and refilling a box moves its current index, and each move would otherwise read the
  // goods again.
  const QSignalBlocker categoryBlocker(m_categoryBox);
  const QSignalBlocker purchaseBlocker(m_purchaseBox);
  const QString category = m_categoryBox->currentText();
  m_categoryBox->clear();
  m_categoryBox->addItems(LabelCategories(m_shop.db));
  // Keeps the operator's category across a refill; if it has gone, the box stays on its first
  // entry.
  if (m_categoryBox->findText(category) >= 0) m_categoryBox->setCurrentText(category);
  m_purchaseBox->clear();
  // Newest first: the purchase just taken in is the one offered.
  for (const PurchaseChoice &p : PurchasesOfYear(m_shop.db, store::Now().date().year())) {
    m_purchaseBox->addItem(
        QStringLiteral("%1  %2  %3（%4种）").arg(p.autoNumber, p.supplier, p.entered, p.lineCount),
        p.autoNumber);
  }
}

void LabelDialog::ShowSourceControls() {
  const auto source = static_cast<LabelSource>(m_sourceBox->currentIndex());
  m_categoryBox->setVisible(source == LabelSource::Category);
  m_searchBox->setVisible(source == LabelSource::Search);
  m_searchButton->setVisible(source == LabelSource::Search);
  m_purchaseBox->setVisible(source == LabelSource::Purchase);
}

// Reads the goods of the chosen source into a local list. If the database fails, that list is
// still empty, so the error is shown over an empty list and not over the goods of the previous
// source.
void LabelDialog::FillGoods() {
  QList<LabelGoods> goods;
  try {
    switch (static_cast<LabelSource>(m_sourceBox->currentIndex())) {
      case LabelSource::Category:
        if (m_categoryBox->count() > 0)
          goods = GoodsOfCategory(m_shop.db, m_categoryBox->currentText());
        break;
      case LabelSource::Search: {
        const QString text = m_searchBox->text().trimmed();
        // Every text contains the empty string, so without this an empty search would list the
        // first thousand goods.
        if (text.isEmpty()) break;
        for (const LabelGoods &g : PricedGoods(m_shop.db)) {
          // A match anywhere in the barcode or the name counts, so the last digits of a barcode
          // are enough. Letters must match in case.
          if (g.barcode.contains(text) || g.name.contains(text)) goods.append(g);
          if (goods.size() == SearchRowsAtMost) break;
        }
        break;
      }
      case LabelSource::ChangedSinceLastPrint:
        goods = GoodsChangedSinceLastPrint(m_shop.db);
        break;
      case LabelSource::Purchase:
        if (m_purchaseBox->count() > 0) {
          // Looked up by the number stored as the entry's data, so the wording of the entry can
          // change freely.
          goods = GoodsOfPurchase(m_shop.db, store::Now().date().year(),
                                  m_purchaseBox->currentData().toString());
        }
        break;
    }
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
  }
  AddGoodsRows(goods);
}

// Replaces the rows and m_goods together, in the same order, with all rows ticked. CheckedGoods
// depends on row i being m_goods[i].
void LabelDialog::AddGoodsRows(const QList<LabelGoods> &goods) {
  m_filling = true;
  m_goodsList->clear();
  m_goods = goods;
  QList<QTreeWidgetItem *> items;
  items.reserve(goods.size());
  for (const LabelGoods &g : goods) {
    // Goods without a recorded print get a blank in the last column, since formatting an empty
    // price would show a number.
    auto *item = new QTreeWidgetItem(
        QStringList{g.barcode, g.name, g.packingSize, g.unit, LabelPriceText(g.price),
                    g.lastPrinted.isEmpty() ? QString() : LabelPriceText(g.lastPrinted)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(BarcodeColumn, Qt::Checked);
    items.append(item);
  }
  m_goodsList->addTopLevelItems(items);
  // Lowered before SchedulePreview, which does nothing while the flag is up.
  m_filling = false;
  m_page = 0;
  SchedulePreview();
}

void LabelDialog::CheckAll(bool checked) {
  // Each changed tick sends itemChanged; the flag lets them pass without effect, and one preview
  // is scheduled at the end.
  m_filling = true;
  for (int i = 0; i < m_goodsList->topLevelItemCount(); ++i) {
    m_goodsList->topLevelItem(i)->setCheckState(BarcodeColumn,
                                                checked ? Qt::Checked : Qt::Unchecked);
  }
  m_filling = false;
  m_page = 0;
  SchedulePreview();
}

// Pairs rows with m_goods by position, so the list must not be sorted or have rows moved or
// removed on its own. The second bound keeps the index inside m_goods.
QList<LabelGoods> LabelDialog::CheckedGoods() const {
  QList<LabelGoods> goods;
  for (int i = 0; i < m_goodsList->topLevelItemCount() && i < m_goods.size(); ++i) {
    if (m_goodsList->topLevelItem(i)->checkState(BarcodeColumn) == Qt::Checked)
      goods.append(m_goods[i]);
  }
  return goods;
}

const LabelTemplate &LabelDialog::ChosenTemplate() const {
  return LabelTemplateNamed(m_templateBox->currentText());
}

LabelOutput LabelDialog::ChosenOutput() const {
  // A combo box with nothing chosen has index -1, which is taken as the first output.
  return static_cast<LabelOutput>(qMax(0, m_outputBox->currentIndex()));
}

int LabelDialog::ChosenDotsPerMm() const {
  // The system printer and the PDF draw the cells of a 203 dpi label printer.
  if (ChosenOutput() != LabelOutput::LabelPrinter) return 8;
  // 300 dpi is about 11.8 dots a millimetre and 203 dpi about 8. A label 40 mm wide is thus laid
  // out on 480 dots or on 320.
  return m_resolutionBox->currentIndex() == 1 ? 12 : 8;
}

// Stores the resolution from the box and not from ChosenDotsPerMm, which gives 8 for the other
// outputs: saving with the PDF output chosen would then lose a 300 dpi setting.
void LabelDialog::SaveSettings() {
  WriteLabelSettings(m_shop,
                     {ChosenTemplate().name, ChosenOutput(), m_printerAddressBox->text().trimmed(),
                      m_resolutionBox->currentIndex() == 1 ? 12 : 8});
}

void LabelDialog::SchedulePreview() {
  // A preview already pending will read the state as it is when it runs, so a second one is not
  // needed.
  if (m_filling || m_previewPending) return;
  m_previewPending = true;
  // Ticks come in bursts (全选 over thousands of goods): the preview follows once.
  QTimer::singleShot(0, this, [this] {
    // Cleared before drawing, so a change made from then on can schedule the next preview.
    m_previewPending = false;
    ShowPreview();
  });
}

// Brings the count, the page shown, the message and the page buttons in line with the ticked goods
// and the chosen options.
void LabelDialog::ShowPreview() {
  const QList<LabelGoods> goods = CheckedGoods();
  const LabelTemplate &t = ChosenTemplate();
  m_countLabel->setText(
      QStringLiteral("已选 %1 种商品，共 %2 张价签").arg(goods.size()).arg(goods.size()));
  const int pages = PageCount(t, int(goods.size()));
  // Unticking goods can leave m_page past the end: page index 3 of 2 pages becomes 1. With no
  // pages the upper bound is held at 0, so the index stays valid.
  m_page = qBound(0, m_page, qMax(0, pages - 1));
  // Only the labels of the page shown are laid out: a list of thousands stays quick.
  const QList<LabelGoods> onPage = goods.mid(m_page * t.LabelsPerPage(), t.LabelsPerPage());
  const LabelBatch batch =
      LayOutLabels(onPage, t, m_memberPrice, store::Now().date(), ChosenDotsPerMm());
  // What does not fit is said while it is shown, and goes when it fits again.
  if (!batch.problem.isEmpty()) {
    m_messageLabel->setText(batch.problem);
  } else if (m_messageLabel->text() == m_previewProblem) {
    // Clears the label only if it still holds the preview's own last problem, so the result of a
    // print or a database error stays readable.
    m_messageLabel->clear();
  }
  m_previewProblem = batch.problem;
  // Drawn at about twice the size shown, so a single label is sharp and a sheet quick.
  const double pixelsPerMm = qBound(4.0, 2.0 * m_preview->width() / t.PageWidth(), 16.0);
  // The layouts cover just this page, so it is drawn as page 0 whatever m_page is. With a preview
  // 494 pixels wide, a page of 210 mm gets 988 / 210, about 4.7 pixels a millimetre; one of 40 mm
  // would get 24.7 and is held at 16.
  m_preview->SetPage(onPage.isEmpty() ? QImage()
                                      : RenderLabelPage(batch.layouts, t, 0, pixelsPerMm));
  m_pageLabel->setText(pages == 0 ? QStringLiteral("没有价签")
                                  : QStringLiteral("第 %1 / %2 页").arg(m_page + 1).arg(pages));
  m_previousPageButton->setEnabled(m_page > 0);
  m_nextPageButton->setEnabled(m_page + 1 < pages);
}

// The step is not checked here: ShowPreview brings the page back into range and disables the
// buttons at both ends.
void LabelDialog::TurnPage(int step) {
  m_page += step;
  ShowPreview();
}

// Checks everything that can refuse the print before any output starts. These refusals end with a
// message alone; PrintFinished is emitted by the output methods and Printed, with an empty text on
// success or cancelling and the error otherwise.
void LabelDialog::Print() {
  if (operators::RefusedWithout(m_session, LabelRight, m_statusBar)) {
    m_messageLabel->setText(operators::NoRightMessage);
    return;
  }
  // One send at a time, since m_watcher can follow just one.
  if (Sending()) return;
  const LabelTemplate &t = ChosenTemplate();
  const LabelOutput output = ChosenOutput();
  SaveSettings();
  QList<LabelGoods> goods;
  try {
    // The prices as they stand now: another till may have changed one since the list was read.
    QList<GoodsKey> keys;
    // Barcode and name together identify the goods, so both go into the key.
    for (const LabelGoods &g : CheckedGoods()) keys.append({g.barcode, g.name});
    if (!keys.isEmpty()) goods = GoodsOfKeys(m_shop.db, keys);
  } catch (const store::DbError &e) {
    Say(QStringLiteral("错误：") + e.message());
    return;
  }
  if (goods.isEmpty()) {
    Say(QStringLiteral("错误：没有选中要打印价签的商品。"));
    return;
  }
  // The document for a label printer is built from the size of a single label, so a sheet template
  // cannot be sent.
  if (output == LabelOutput::LabelPrinter && t.sheet) {
    Say(QStringLiteral("错误：标签打印机只打印单张价签，请选择“%1”或“%2”模板。")
            .arg(LabelTemplates()[0].name, LabelTemplates()[1].name));
    return;
  }
  // All the goods are laid out here, unlike in the preview, so a label that does not fit on a page
  // nobody looked at still stops the print before anything comes out.
  const LabelBatch batch =
      LayOutLabels(goods, t, m_memberPrice, store::Now().date(), ChosenDotsPerMm());
  if (!batch.problem.isEmpty()) {
    Say(batch.problem);
    return;
  }
  switch (output) {
    case LabelOutput::SystemPrinter:
      PrintOnSystemPrinter(goods, batch.layouts);
      break;
    case LabelOutput::Pdf:
      SavePdf(goods, batch.layouts);
      break;
    case LabelOutput::LabelPrinter:
      SendToLabelPrinter(goods, batch.layouts);
      break;
  }
}

void LabelDialog::PrintOnSystemPrinter(const QList<LabelGoods> &goods,
                                       const QList<LabelLayout> &layouts) {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog opens, so the dialog starts from the template's page.
  UseTemplatePage(printer, ChosenTemplate());
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("打印价签"));
  if (dialog.exec() != QDialog::Accepted) {
    Say(QStringLiteral("提示：没有打印价签。"));
    // Cancelling is not a failure: the text is empty, and nothing is recorded as printed.
    emit PrintFinished(QString());
    return;
  }
  const QString failure = PrintLabelPages(printer, layouts, ChosenTemplate());
  if (!failure.isEmpty()) {
    const QString text = QStringLiteral("错误：价签打印失败：%1。").arg(failure);
    Say(text);
    emit PrintFinished(text);
    return;
  }
  Printed(goods, QStringLiteral("提示：已打印%1张价签。").arg(goods.size()));
}

void LabelDialog::SavePdf(const QList<LabelGoods> &goods, const QList<LabelLayout> &layouts) {
  QFileDialog dialog(this, QStringLiteral("保存价签"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF 文件 (*.pdf)"));
  // Added when the operator types a name without an ending.
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // The suggested name carries the time to the minute, such as 价签-20260503-0930.pdf, so later
  // saves get names of their own.
  dialog.selectFile(QDir::home().filePath(
      QStringLiteral("价签-%1.pdf").arg(store::Now().toString(QStringLiteral("yyyyMMdd-HHmm")))));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    Say(QStringLiteral("提示：没有保存价签。"));
    emit PrintFinished(QString());
    return;
  }
  const QString path = dialog.selectedFiles().first();
  const QString failure = WriteLabelsPdf(path, layouts, ChosenTemplate());
  if (!failure.isEmpty()) {
    const QString text = QStringLiteral("错误：价签没有保存：%1。").arg(failure);
    Say(text);
    emit PrintFinished(text);
    return;
  }
  // A saved PDF counts as printed: its prices are recorded just as for paper labels.
  Printed(goods, QStringLiteral("提示：已将%1张价签保存到%2。")
                     .arg(goods.size())
                     .arg(QDir::toNativeSeparators(path)));
}

// Checks the address and builds the document on the calling thread, then sends in the background
// so the window stays usable. The result comes back through m_watcher.
void LabelDialog::SendToLabelPrinter(const QList<LabelGoods> &goods,
                                     const QList<LabelLayout> &layouts) {
  const QString typed = m_printerAddressBox->text().trimmed();
  QString problem;
  // An empty address skips the parser, as it gets a message of its own; for any other text that
  // fails, the parser's problem is shown.
  const std::optional<receipts::PrinterAddress> address =
      typed.isEmpty() ? std::nullopt : receipts::ParsePrinterAddress(typed, &problem);
  if (!address) {
    const QString text =
        typed.isEmpty() ? QStringLiteral("错误：价签没有打印：没有设置标签打印机的设备或地址。")
                        : QStringLiteral("错误：价签没有打印：") + problem;
    Say(text);
    emit PrintFinished(text);
    return;
  }
  const LabelTemplate &t = ChosenTemplate();
  const QByteArray document = TsplDocument(layouts, t.labelWidth, t.labelHeight);
  const int timeout = m_timeoutMs;
  Say(QStringLiteral("提示：正在把%1张价签发送到标签打印机…").arg(goods.size()));
  // Stays disabled until the finished handler runs, whether the send succeeds or fails.
  m_printButton->setEnabled(false);
  m_watcher = new QFutureWatcher<QString>(this);
  // Connected before the future is set, so even a very quick send is noticed. The goods are
  // captured by value because this method has returned by the time the handler runs.
  connect(m_watcher, &QFutureWatcher<QString>::finished, this, [this, goods] {
    const QString failure = m_watcher->result();
    // Deleted later and not at once, because this code runs inside the watcher's own signal. The
    // result has to be read before the pointer is cleared.
    m_watcher->deleteLater();
    m_watcher = nullptr;
    m_printButton->setEnabled(true);
    if (!failure.isEmpty()) {
      const QString text = QStringLiteral("错误：价签没有打印：%1。").arg(failure);
      Say(text);
      emit PrintFinished(text);
      return;
    }
    Printed(goods, QStringLiteral("提示：已打印%1张价签。").arg(goods.size()));
  });
  // The worker gets copies of the address, the document and the timeout and does not touch the
  // dialog, whose widgets belong to the GUI thread.
  m_watcher->setFuture(QtConcurrent::run([address, document, timeout] {
    return receipts::SendToPrinter(*address, document, timeout, TsplDialect());
  }));
}

// Runs after the output has succeeded, so a failed or cancelled print leaves the recorded prices
// as they were. If recording fails, the labels exist but the list is not refilled, and the error
// is passed on through PrintFinished.
void LabelDialog::Printed(const QList<LabelGoods> &goods, const QString &notice) {
  const QString failure =
      RecordPrintedLabels(m_shop.db, goods, m_session.OperatorName(), store::Now());
  if (!failure.isEmpty()) {
    const QString text =
        QStringLiteral("错误：价签已打印，但没有记下打印的价格：%1。").arg(failure);
    Say(text);
    emit PrintFinished(text);
    return;
  }
  Say(notice);
  // The list shows the prices just printed; "上次打印后变价" has no more of these goods.
  FillGoods();
  // Written again because refilling the list can put another message in the label.
  m_messageLabel->setText(notice);
  emit PrintFinished(QString());
}

}  // namespace labels
