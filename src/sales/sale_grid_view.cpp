#include "sales/sale_grid_view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "members/member_sale.h"
#include "sales/sale_line_text.h"
#include "sales/sale_totals.h"
#include "store/value_text.h"

namespace sales {

namespace {

enum Column { ItemColumn = 0, SpecColumn = 1, PriceColumn = 2, QuantityColumn = 3, SubtotalColumn = 4 };

const QColor Grey(128, 128, 128);

// On a line's price cell: the goods' selling price, and the price the grid last put there
// (a different text is the cashier's own, and stays).
constexpr int SellingPriceRole = Qt::UserRole;
constexpr int OfferedPriceRole = Qt::UserRole + 1;

QFont PixelFont(const QFont &base, int pixels, bool bold = false) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Refuses editors outside the price and quantity columns before the edit begins. The editor
// covers the whole (three-row) cell in the cell's own large type, with the old value
// selected, so the cashier sees the number being typed where the number stands.
class SaleGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                        const QModelIndex &index) const override {
    if (!SaleGridView::EditGuard(index.row(), index.column())) return nullptr;
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAutoFillBackground(true);
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>()) editor->setFont(font.value<QFont>());
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid()) editor->setAlignment(Qt::Alignment(alignment.toInt()));
    return editor;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) line->selectAll();
  }
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &) const override {
    editor->setGeometry(option.rect);
  }
};

}  // namespace

SaleGridView::SaleGridView(ui::SalesPage &page, QObject *parent) : QObject(parent), m_page(page) {
  QTableWidget *grid = m_page.saleGrid;
  auto *delegate = new SaleGridDelegate(grid);
  grid->setItemDelegate(delegate);
  // The end of a cashier's edit refreshes every subtotal and both totals.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
    RecomputeSubtotals();
    RefreshSaleTotals();
  });
  grid->viewport()->installEventFilter(this);
}

bool SaleGridView::EditGuard(int row, int column) {
  return row >= 1 && (column == PriceColumn || column == QuantityColumn);
}

void SaleGridView::SetUpSaleGrid() {
  QTableWidget *grid = m_page.saleGrid;
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setShowGrid(false);
  grid->setColumnCount(5);
  grid->setRowCount(1);
  grid->setRowHeight(0, 40);
  const int widths[] = {60, 240, 100, 80, 100};
  for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, widths[c]);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFont heading = PixelFont(grid->font(), 24, true);
  for (int c = 0; c < 5; ++c) {
    auto *item = new QTableWidgetItem();
    item->setBackground(QColor(0, 136, 255));
    item->setForeground(Qt::white);
    item->setFont(heading);
    item->setTextAlignment(Qt::AlignCenter);
    grid->setItem(0, c, item);
  }
  grid->setSpan(0, ItemColumn, 1, 2);
  SetText(0, ItemColumn, QStringLiteral("商品"));
  SetText(0, PriceColumn, QStringLiteral("单价"));
  SetText(0, QuantityColumn, QStringLiteral("数量"));
  SetText(0, SubtotalColumn, QStringLiteral("小计"));
  grid->setFrameShape(QFrame::Box);
  grid->setFrameShadow(QFrame::Plain);
  grid->setLineWidth(1);
}

QString SaleGridView::Text(int row, int column) const {
  const QTableWidgetItem *item = m_page.saleGrid->item(row, column);
  return item ? item->text() : QString();
}

void SaleGridView::SetText(int row, int column, const QString &text) {
  QTableWidget *grid = m_page.saleGrid;
  QTableWidgetItem *item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem();
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

int SaleGridView::LineCount() const { return (m_page.saleGrid->rowCount() - 1) / 3; }

void SaleGridView::FormatLineBlock(int r) {
  QTableWidget *grid = m_page.saleGrid;
  const QFont base = grid->font();
  auto cell = [&](int row, int column, const QFont &font, bool grey, Qt::Alignment align) {
    auto *item = new QTableWidgetItem();
    item->setFont(font);
    if (grey) item->setForeground(Grey);
    item->setTextAlignment(align);
    grid->setItem(row, column, item);
  };
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  cell(r, ItemColumn, base, true, left);
  cell(r + 1, ItemColumn, PixelFont(base, 28), false, left);
  cell(r + 2, ItemColumn, base, true, left);
  cell(r + 2, SpecColumn, base, true, left);
  for (int c : {PriceColumn, QuantityColumn, SubtotalColumn}) {
    cell(r, c, PixelFont(base, 38), false, Qt::AlignCenter);
  }
  grid->setSpan(r, ItemColumn, 1, 2);
  grid->setSpan(r + 1, ItemColumn, 1, 2);
  for (int c : {PriceColumn, QuantityColumn, SubtotalColumn}) grid->setSpan(r, c, 3, 1);
  grid->setRowHeight(r, 18);
  grid->setRowHeight(r + 1, 33);
  grid->setRowHeight(r + 2, 18);
}

void SaleGridView::AddSaleLine(const QString &saleLineText) {
  const std::optional<SaleLine> line = ReadSaleLineText(saleLineText);
  if (!line) return;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    if (Text(r, ItemColumn) == line->barcode && Text(r + 1, ItemColumn) == line->name) {
      // A price the cashier typed stays and prices the raised quantity.
      SetText(r, QuantityColumn, RaisedQuantity(Text(r, QuantityColumn)));
      SetText(r, SubtotalColumn, LineSubtotal(Text(r, PriceColumn), Text(r, QuantityColumn)));
      return;
    }
  }
  QTableWidget *grid = m_page.saleGrid;
  for (int i = 0; i < 3; ++i) grid->insertRow(1);
  FormatLineBlock(1);
  SetText(1, ItemColumn, line->barcode);
  SetText(2, ItemColumn, line->name);
  SetText(3, ItemColumn, line->unit);
  SetText(3, SpecColumn, line->packingSize);
  const QString price = members::MemberPrice(line->price, m_ratePercent);
  SetText(1, PriceColumn, price);
  grid->item(1, PriceColumn)->setData(SellingPriceRole, line->price);
  grid->item(1, PriceColumn)->setData(OfferedPriceRole, price);
  SetText(1, QuantityColumn, QStringLiteral("1"));
  SetText(1, SubtotalColumn, LineSubtotal(price, QStringLiteral("1")));
}

void SaleGridView::SetPriceRate(int percent) {
  m_ratePercent = percent;
  QTableWidget *grid = m_page.saleGrid;
  for (int k = 1; k <= LineCount(); ++k) {
    QTableWidgetItem *item = grid->item(3 * k - 2, PriceColumn);
    if (item == nullptr || item->text() != item->data(OfferedPriceRole).toString()) continue;
    const QString price = members::MemberPrice(item->data(SellingPriceRole).toString(), percent);
    item->setText(price);
    item->setData(OfferedPriceRole, price);
  }
  RecomputeSubtotals();
  RefreshSaleTotals();
}

void SaleGridView::RecomputeSubtotals() {
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    SetText(r, SubtotalColumn, LineSubtotal(Text(r, PriceColumn), Text(r, QuantityColumn)));
  }
}

QString SaleGridView::SaleSavingsText() const {
  double saved = 0;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    const QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
    if (price == nullptr || !price->data(SellingPriceRole).isValid()) continue;
    const double regular = store::ReadDouble(
        LineSubtotal(price->data(SellingPriceRole).toString(), Text(r, QuantityColumn)));
    saved += qMax(0.0, regular - store::ReadDouble(Text(r, SubtotalColumn)));
  }
  return store::MoneyText(store::RoundTo(saved, 2));
}

QString SaleGridView::SaleTotalAmountText() const {
  QStringList subtotals;
  for (int k = 1; k <= LineCount(); ++k) subtotals.append(Text(3 * k - 2, SubtotalColumn));
  return sales::SaleTotalAmountText(subtotals);
}

QString SaleGridView::SaleTotalQuantityText() const {
  QStringList quantities;
  for (int k = 1; k <= LineCount(); ++k) quantities.append(Text(3 * k - 2, QuantityColumn));
  return sales::SaleTotalQuantityText(quantities);
}

void SaleGridView::RefreshSaleTotals() {
  m_page.totalAmountLabel->setText(SaleTotalAmountText());
  m_page.totalQuantityLabel->setText(SaleTotalQuantityText());
}

SoldLine SaleGridView::LineFields(int k) const {
  const int r = 3 * k - 2;
  return {Text(r, ItemColumn),  Text(r + 1, ItemColumn), Text(r + 2, ItemColumn),
          Text(r + 2, SpecColumn), Text(r, PriceColumn),  Text(r, QuantityColumn),
          Text(r, SubtotalColumn)};
}

QList<SoldLine> SaleGridView::Lines() const {
  QList<SoldLine> lines;
  for (int k = 1; k <= LineCount(); ++k) lines.append(LineFields(k));
  return lines;
}

void SaleGridView::DeleteSaleLine() {
  QTableWidget *grid = m_page.saleGrid;
  const int row = grid->currentRow();
  if (row >= 1) {
    const int first = 3 * ((row + 2) / 3) - 2;
    for (int i = 0; i < 3; ++i) grid->removeRow(first);
  }
  RefreshSaleTotals();
}

void SaleGridView::ClearSale() {
  m_page.barcodeBox->setText(QString());
  QTableWidget *grid = m_page.saleGrid;
  while (grid->rowCount() > 1) grid->removeRow(grid->rowCount() - 1);
  m_page.totalAmountLabel->setText(EmptySaleAmountText);
  m_page.totalQuantityLabel->setText(EmptySaleQuantityText);
  m_page.barcodeBox->setFocus();
}

void SaleGridView::ShowContextMenu(const QPoint &globalPos) {
  if (m_page.saleGrid->rowCount() == 1) return;
  QMenu menu(m_page.saleGrid);
  menu.setObjectName(QStringLiteral("高级表格"));
  QAction *remove = menu.addAction(QStringLiteral("删除"));
  if (menu.exec(globalPos) == remove) DeleteSaleLine();
}

bool SaleGridView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_page.saleGrid->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
    ShowContextMenu(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sales
