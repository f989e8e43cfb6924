/*
 * Keeps the sale in hand in the grid itself: row 0 is the heading, and line k is a block of three
 * rows starting at row 3k-2, the newest on top. What the cells do not show, such as selling price,
 * discount, approval and weighing, sits in item data roles. PriceLine works a line out from these;
 * the totals stay as they were until RefreshSaleTotals runs. An edit passes from the delegate to
 * AcceptEdit, may wait for AskOwnerFor, and ends in repricing. Lines, LineStates and Overrides
 * read the sale back from the cells.
 */
#include "sales/sale_grid_view.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "discounts/discount_terms.h"
#include "members/member_sale.h"
#include "promotions/saving_shares.h"
#include "sales/line_savings.h"
#include "sales/sale_discount_shares.h"
#include "sales/sale_line_text.h"
#include "sales/sale_totals.h"
#include "sales/weighed_line.h"
#include "store/exact_money.h"
#include "store/value_text.h"
#include "weighed/line_quantity.h"
#include "weighed/weight_text.h"

namespace sales {

namespace {

// The order matters as well as the numbers: initStyleOption treats PriceColumn and all after it as
// figures, and SetUpSaleGrid creates five columns to match. In ItemColumn a block holds barcode,
// name and unit from top to bottom.
enum Column { ItemColumn = 0, SpecColumn = 1, PriceColumn = 2, QuantityColumn = 3, SubtotalColumn = 4 };
// The goods' second column as designed; it takes whatever width the window gives beyond the
// figures' columns, so a wide screen shows longer names instead of a blank band on the right.
constexpr int GoodsColumnWidth = 240;

const QColor Grey(128, 128, 128);

// On a line's price cell: the goods' selling price, and the price the grid last put there
// (a different text is the cashier's own, and stays).
constexpr int SellingPriceRole = Qt::UserRole;
constexpr int OfferedPriceRole = Qt::UserRole + 1;
// On a line's price cell: the promotion that prices it, its kind and the saving.
constexpr int PromotionRole = Qt::UserRole + 2;
constexpr int PromotionKindRole = Qt::UserRole + 3;
constexpr int SavingRole = Qt::UserRole + 4;
constexpr int MemberPricedRole = Qt::UserRole + 5;
// On a line's price cell: the price the system gives the line (rate and promotions), also
// while the cashier's own price stands.
constexpr int SystemPriceRole = Qt::UserRole + 6;
// On a price or quantity cell: the owner's approval of its value, the value approved and the
// value before it.
constexpr int ApprovedByRole = Qt::UserRole + 7;
// The approval roles are used on price and quantity cells alike, so their numbers must differ from
// the own roles of both. PackingSizeRole can repeat Qt::UserRole because it sits on another cell.
constexpr int ApprovalTimeRole = Qt::UserRole + 8;
constexpr int ApprovedValueRole = Qt::UserRole + 9;
constexpr int ValueBeforeRole = Qt::UserRole + 10;
// On a line's packing-size cell, which also shows the promotion's saving after it: the
// packing size alone.
constexpr int PackingSizeRole = Qt::UserRole;
// On a weighed line's quantity cell: its unit, and for a scale label's line the amount the
// label printed and its barcode. A line without the unit is sold by the piece.
constexpr int WeighedUnitRole = Qt::UserRole + 11;
constexpr int LabelAmountRole = Qt::UserRole + 12;
constexpr int LabelCodeRole = Qt::UserRole + 13;
// On a discounted line's price cell: the cashier's discount, and the price and subtotal the
// line had before it (the cell shows the discounted price).
constexpr int DiscountRole = Qt::UserRole + 14;
// Valid only while a discount is applied to the cell's text, which is why CheckedValue and
// LineFields test this role, and not DiscountRole, to learn whether the text is a discounted
// price.
constexpr int BeforeDiscountRole = Qt::UserRole + 15;
constexpr int UndiscountedSubtotalRole = Qt::UserRole + 16;

// Sized in pixels like the row heights; FigureFont can shrink only a font that has a pixel size.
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
  SaleGridDelegate(SaleGridView *view, QObject *parent)
      : QStyledItemDelegate(parent), m_view(view) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                        const QModelIndex &index) const override {
    // With no editor returned, Qt leaves the cell as it is and no edit begins.
    if (!SaleGridView::EditGuard(index.row(), index.column())) return nullptr;
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // Without its own background the old figure painted in the cell would show through behind the
    // typed one.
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
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override {
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line == nullptr) {
      QStyledItemDelegate::setModelData(editor, model, index);
      return;
    }
    // Taken before the check: a change to the cell's data while the editor is open puts the
    // cell's text back into the editor.
    const QString typed = line->text();
    // On a refusal, or while the owner is still to be asked, the model keeps the old value. The
    // closing of the editor then reprices that old value.
    if (m_view->AcceptEdit(index, typed)) model->setData(index, typed, Qt::EditRole);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The heading and the goods' columns keep their type. An option without a width gives nothing
    // to fit into and would shrink any figure to the smallest size.
    if (index.row() < 1 || index.column() < PriceColumn || option->rect.width() <= 0) return;
    option->font = SaleGridView::FigureFont(option->font, option->text, option->rect.width());
    // The metrics have to follow the font, or the text would be laid out by the larger size.
    option->fontMetrics = QFontMetrics(option->font);
  }

 private:
  SaleGridView *m_view;
};

// Goes by DiscountRole, so it also finds a discount that SetLineDiscount or PutBackLines has just
// stored and PriceLine has not applied yet.
std::optional<discounts::CounterDiscount> DiscountOn(const QTableWidgetItem *price) {
  if (price == nullptr || !price->data(DiscountRole).isValid()) return std::nullopt;
  return price->data(DiscountRole).value<discounts::CounterDiscount>();
}

// A price the cashier types over a discounted price replaces the discount.
void DropLineDiscount(QTableWidgetItem *cell) {
  // AcceptEdit calls this for both columns; a quantity cell is left alone, so the discount
  // outlives a change of quantity. The undiscounted price goes back into the cell, because
  // PriceLine compares that text with OfferedPriceRole to tell the grid's price from a typed one.
  if (cell->column() != PriceColumn || !cell->data(DiscountRole).isValid()) return;
  cell->setText(cell->data(BeforeDiscountRole).toString());
  for (int role : {DiscountRole, BeforeDiscountRole, UndiscountedSubtotalRole}) {
    cell->setData(role, QVariant());
  }
}

// The value the rights check reads off a price or quantity cell: a discounted price is
// measured before its discount, which has a limit of its own.
QString CheckedValue(const QTableWidgetItem *cell) {
  // With a price of 10 discounted to 8 the check reads 10, so the discount alone does not make the
  // line a price below the system's.
  if (cell->column() == PriceColumn && cell->data(BeforeDiscountRole).isValid()) {
    return cell->data(BeforeDiscountRole).toString();
  }
  return cell->text();
}

// The four roles go together: an approval holds for the value it was given for, and a new value
// must not inherit the owner's name.
void ForgetApproval(QTableWidgetItem *cell) {
  if (!cell->data(ApprovedByRole).isValid()) return;
  for (int role : {ApprovedByRole, ApprovalTimeRole, ApprovedValueRole, ValueBeforeRole}) {
    cell->setData(role, QVariant());
  }
}

// Whether the cell's value is one its approval allows: no lower than the value approved.
bool CoveredByApproval(const QTableWidgetItem *cell, int column) {
  if (cell->data(ApprovedByRole).toString().isEmpty()) return false;
  const QString approved = cell->data(ApprovedValueRole).toString();
  // A price approved at 2 also covers 2.5 but not 1.9; a quantity approved at -2 covers -1 but not
  // -3. The price is read before its discount, so discounting an approved price does not void the
  // approval.
  if (column == PriceColumn) return !BelowSystemPrice(CheckedValue(cell), approved);
  return store::ReadInteger(cell->text()) >= store::ReadInteger(approved);
}

// The whole approval, which LineStates carries away and PutApproval writes back. ApprovalOn gives
// only the owner and the time, as the record of an override needs them.
std::optional<CellApproval> CellApprovalOn(const QTableWidgetItem *cell) {
  if (cell == nullptr || cell->data(ApprovedByRole).toString().isEmpty()) return std::nullopt;
  return CellApproval{
      cell->data(ApprovedByRole).toString(), cell->data(ApprovalTimeRole).toDateTime(),
      cell->data(ApprovedValueRole).toString(), cell->data(ValueBeforeRole).toString()};
}

void PutApproval(QTableWidgetItem *cell, const std::optional<CellApproval> &approval) {
  // Without an approval the cell's roles are left as they are, which suits the fresh cells
  // PutBackLines works on.
  if (cell == nullptr || !approval) return;
  cell->setData(ApprovedByRole, approval->owner);
  cell->setData(ApprovalTimeRole, approval->time);
  cell->setData(ApprovedValueRole, approval->value);
  cell->setData(ValueBeforeRole, approval->before);
}

std::optional<operators::OwnerApproval> ApprovalOn(const QTableWidgetItem *cell) {
  if (cell == nullptr || cell->data(ApprovedByRole).toString().isEmpty()) return std::nullopt;
  return operators::OwnerApproval{cell->data(ApprovedByRole).toString(),
                                  cell->data(ApprovalTimeRole).toDateTime()};
}

// The weighed line a quantity cell belongs to; nothing for a line sold by the piece.
std::optional<WeighedLine> WeighedOfCell(const QTableWidgetItem *quantity) {
  if (quantity == nullptr) return std::nullopt;
  const QString unit = quantity->data(WeighedUnitRole).toString();
  if (unit.isEmpty()) return std::nullopt;
  WeighedLine line;
  line.unit = unit;
  // Read from the cell's text, so the weight follows an edit, while unit, label amount and label
  // code stay as they were stored.
  line.quantity = weighed::LineQuantityThousandths(quantity->text(), true);
  // A label amount of 0 is still an amount: only a role that was not set leaves labelAmount empty.
  if (quantity->data(LabelAmountRole).isValid()) {
    line.labelAmount = quantity->data(LabelAmountRole).toLongLong();
  }
  line.labelCode = quantity->data(LabelCodeRole).toString();
  return line;
}

}  // namespace

SaleGridView::SaleGridView(ui::SalesPage &page, QObject *parent) : QObject(parent), m_page(page) {
  QTableWidget *grid = m_page.saleGrid;
  auto *delegate = new SaleGridDelegate(this, grid);
  // Must be in place before CounterKeyPanel is constructed, which connects to the delegate the
  // grid has at that moment.
  grid->setItemDelegate(delegate);
  // The end of a cashier's edit refreshes every subtotal and both totals.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
    // Qt commits the editor's data before it closes the editor, so the cell already holds the new
    // value here. An edit left with Esc comes through here too and reprices unchanged cells.
    RecomputeSubtotals();
    RefreshSaleTotals();
  });
  // A table's mouse events arrive at its viewport, not at the table, and the viewport's width is
  // what the columns have to fill.
  grid->viewport()->installEventFilter(this);
}

bool SaleGridView::EditGuard(int row, int column) {
  return row >= 1 && (column == PriceColumn || column == QuantityColumn);
}

QFont SaleGridView::FigureFont(const QFont &cellFont, const QString &figure, int columnWidth) {
  constexpr int Margin = 8;
  constexpr int SmallestPixels = 14;
  QFont font = cellFont;
  // A font sized in points reports a pixel size of -1 and is returned unchanged.
  if (font.pixelSize() <= 0) return font;
  // Goes down one pixel at a time until the figure fits with the margin: in a column of 100 it may
  // take 92. At 14 pixels it stops, even if the figure is still too wide.
  while (font.pixelSize() > SmallestPixels &&
         QFontMetrics(font).horizontalAdvance(figure) > columnWidth - Margin) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

void SaleGridView::SetUpSaleGrid() {
  QTableWidget *grid = m_page.saleGrid;
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows of 18 pixels could fall below the style's smallest section size and would then come out
  // taller.
  grid->verticalHeader()->setMinimumSectionSize(1);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setShowGrid(false);
  grid->setColumnCount(5);
  // The heading is an ordinary row, as the real headers are hidden. LineCount and all row
  // arithmetic count on exactly one such row at the top.
  grid->setRowCount(1);
  grid->setRowHeight(0, 40);
  const int widths[] = {60, GoodsColumnWidth, 100, 80, 100};
  for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, widths[c]);
  FitGoodsColumn();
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

// A cell without an item reads as the empty text, so callers can ask for cells that may not exist.
QString SaleGridView::Text(int row, int column) const {
  const QTableWidgetItem *item = m_page.saleGrid->item(row, column);
  return item ? item->text() : QString();
}

void SaleGridView::SetText(int row, int column, const QString &text) {
  QTableWidget *grid = m_page.saleGrid;
  QTableWidgetItem *item = grid->item(row, column);
  // An item made here has none of a line's fonts or colours, so FormatLineBlock has to run before
  // the texts of a block are put in. On an existing item setText keeps the font and the data
  // roles.
  if (!item) {
    item = new QTableWidgetItem();
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

// One heading row and three rows a line: 7 rows are 2 lines, and 1 row is an empty sale.
int SaleGridView::LineCount() const { return (m_page.saleGrid->rowCount() - 1) / 3; }

// Puts new items into the block whose first row is r. Their roles start empty, so this has to come
// before any text or role is set; on a filled block it would wipe the line's state.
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
  // A figure's cell covers all three rows of the block, so its text and roles live in row r alone;
  // the two rows below have no item in these columns.
  for (int c : {PriceColumn, QuantityColumn, SubtotalColumn}) grid->setSpan(r, c, 3, 1);
  grid->setRowHeight(r, 18);
  grid->setRowHeight(r + 1, 33);
  grid->setRowHeight(r + 2, 18);
}

std::optional<WeighedLine> SaleGridView::WeighedOf(int k) const {
  return WeighedOfCell(m_page.saleGrid->item(3 * k - 2, QuantityColumn));
}

// labelCode must not be empty: a weighed line without a label reads its code as the empty text and
// would match.
bool SaleGridView::HasLabel(const QString &labelCode) const {
  for (int k = 1; k <= LineCount(); ++k) {
    const std::optional<WeighedLine> weighedLine = WeighedOf(k);
    if (weighedLine && weighedLine->labelCode == labelCode) return true;
  }
  return false;
}

void SaleGridView::AddWeighedLine(const QString &saleLineText, const WeighedLine &weighedLine) {
  const std::optional<SaleLine> line = ReadSaleLineText(saleLineText);
  if (!line) return;
  // Every weighing is a line of its own: two bags of apples are two weights, two labels.
  InsertLine(*line, weighed::QuantityText(weighedLine.quantity));
  QTableWidgetItem *quantity = m_page.saleGrid->item(1, QuantityColumn);
  // The roles must be set before PriceLine, which takes a line for a weighed one by its unit role
  // and otherwise prices the quantity as pieces.
  quantity->setData(WeighedUnitRole, weighedLine.unit);
  if (weighedLine.labelAmount) quantity->setData(LabelAmountRole, *weighedLine.labelAmount);
  if (!weighedLine.labelCode.isEmpty()) quantity->setData(LabelCodeRole, weighedLine.labelCode);
  // Row 3 is the unit's row of the new top line: the weighing's unit replaces the one from the
  // goods' record.
  SetText(3, ItemColumn, weighedLine.unit);
  PriceLine(1);
}

void SaleGridView::InsertLine(const SaleLine &line, const QString &quantity) {
  QTableWidget *grid = m_page.saleGrid;
  for (int i = 0; i < 3; ++i) grid->insertRow(1);
  FormatLineBlock(1);
  SetText(1, ItemColumn, line.barcode);
  SetText(2, ItemColumn, line.name);
  SetText(3, ItemColumn, line.unit);
  SetText(3, SpecColumn, line.packingSize);
  grid->item(3, SpecColumn)->setData(PackingSizeRole, line.packingSize);
  SetText(1, PriceColumn, line.price);
  grid->item(1, PriceColumn)->setData(SellingPriceRole, line.price);
  // Equal to the cell's text at first, which marks the price as the grid's own, so PriceLine may
  // replace it with a member or promotion price.
  grid->item(1, PriceColumn)->setData(OfferedPriceRole, line.price);
  SetText(1, QuantityColumn, quantity);
}

void SaleGridView::AddSaleLine(const QString &saleLineText) {
  const std::optional<SaleLine> line = ReadSaleLineText(saleLineText);
  if (!line) return;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    // Barcode and name must both match for a scan to raise a line's quantity; goods that share a
    // barcode under two names get a line each. Weighed lines are passed over, as one more piece
    // has no meaning for a weight.
    if (!WeighedOf(k) && Text(r, ItemColumn) == line->barcode &&
        Text(r + 1, ItemColumn) == line->name) {
      // A price the cashier typed stays and prices the raised quantity.
      SetText(r, QuantityColumn, RaisedQuantity(Text(r, QuantityColumn)));
      PriceLine(k);
      return;
    }
  }
  InsertLine(*line, QStringLiteral("1"));
  PriceLine(1);
}

// Prices line k from its roles in a fixed order: put the undiscounted price back, get the system's
// price, let a typed price win over it, apply the discount, then write subtotal, roles and note.
// It starts from stored values and not from its own results, so it can run any number of times
// without adding a rate or discount twice.
void SaleGridView::PriceLine(int k) {
  const int r = 3 * k - 2;
  QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
  QTableWidgetItem *packingCell = m_page.saleGrid->item(r + 2, SpecColumn);
  if (price == nullptr || packingCell == nullptr) return;
  // A discounted line is priced from its price before the discount, then discounted again.
  if (price->data(BeforeDiscountRole).isValid()) price->setText(price->data(BeforeDiscountRole).toString());
  const std::optional<WeighedLine> weighedLine = WeighedOf(k);
  // A weighed line is priced per unit, then by its weight.
  const QString quantity = weighedLine ? QStringLiteral("1") : Text(r, QuantityColumn);
  // Taken from the role, because the cell may already show a reduced price: a rate of 90 percent
  // on 10 gives 9, but read from the cell the next run would make it 8.1.
  const QString selling = price->data(SellingPriceRole).toString();
  // What the system gives the line, worked out also under the cashier's own price: a price
  // typed is measured against it.
  promotions::PricedLine offered;
  if (m_pricing != nullptr) {
    offered = m_pricing->PriceLine(Text(r, ItemColumn), Text(r + 1, ItemColumn), selling,
                                   quantity, m_ratePercent);
  } else {
    // Without a promotion source only the member's rate applies, where 100 percent means the full
    // selling price.
    offered.price = members::MemberPrice(selling, m_ratePercent);
    offered.subtotal = LineSubtotal(offered.price, quantity);
    offered.memberPrice = m_ratePercent != 100;
  }
  if (weighedLine) offered = PriceWeighedLine(offered, selling, *weighedLine);
  price->setData(SystemPriceRole, offered.price);
  promotions::PricedLine priced = offered;
  // If the grid last put 9 there and the cell reads 9, the price is the grid's; if it reads 8, the
  // cashier typed it. The texts are compared, so 9.0 typed over 9 also counts as the cashier's
  // own.
  if (price->text() != price->data(OfferedPriceRole).toString()) {
    // The cashier's own price stands above every rate and promotion.
    if (weighedLine) {
      priced = PriceWeighedLineAt(price->text(), *weighedLine);
    } else {
      priced = promotions::PricedLine();
      priced.price = price->text();
      priced.subtotal = LineSubtotal(priced.price, quantity);
    }
  }
  // Role and text change together, so they are still equal at the next run. Changing only one of
  // them would turn the grid's price into a typed one, which no later rate or promotion could
  // move.
  if (price->text() == price->data(OfferedPriceRole).toString()) {
    price->setData(OfferedPriceRole, priced.price);
    price->setText(priced.price);
  }
  // Cleared first, so that a line whose discount is gone or no longer fits keeps no old values
  // behind.
  price->setData(BeforeDiscountRole, QVariant());
  price->setData(UndiscountedSubtotalRole, QVariant());
  QString discountNote;
  if (const std::optional<discounts::CounterDiscount> discount = DiscountOn(price)) {
    const std::optional<qint64> unit = discounts::DiscountedUnitPrice(
        *discount, store::ReadThousandths(price->text()), nullptr);
    if (unit) {
      // Saved before the cell's text is replaced below. With a quantity of 2 and a price of 10
      // discounted to 8, the roles keep 10 and 20, the cell shows 8, the subtotal is 16 and the
      // note tells a saving of 4.
      price->setData(BeforeDiscountRole, price->text());
      price->setData(UndiscountedSubtotalRole, priced.subtotal);
      const QString unitText = store::ThousandthsText(*unit);
      const QString before = priced.subtotal;
      priced.subtotal = weighedLine ? PriceWeighedLineAt(unitText, *weighedLine).subtotal
                                    : LineSubtotal(unitText, quantity);
      price->setText(unitText);
      discountNote = QStringLiteral("%1 省 %2").arg(
          discount->Terms(), store::CentsTextOfThousandths(store::ReadThousandths(before) -
                                                           store::ReadThousandths(priced.subtotal)));
    } else {
      // The price under a new-price discount fell below it (a member's rate came in): the
      // line keeps the lower price, without the discount.
      price->setData(DiscountRole, QVariant());
    }
  }
  SetText(r, SubtotalColumn, priced.subtotal);
  // Written on every run, also when empty, so a promotion that has ended does not linger.
  // PromotionCharge, ShowSpendSaving and LineFields read these roles instead of pricing the line
  // again.
  price->setData(PromotionRole, priced.promotion);
  price->setData(PromotionKindRole, priced.kind);
  price->setData(SavingRole, priced.saving);
  price->setData(MemberPricedRole, priced.memberPrice);
  // The cell's text also carries the notes of the last run; starting from that text would append
  // them again each time.
  const QString packing = packingCell->data(PackingSizeRole).toString();
  QStringList notes;
  if (!packing.isEmpty()) notes.append(packing);
  // The price column reads per unit of weight: the note says which unit.
  if (weighedLine) {
    notes.append(QStringLiteral("%1元/%2").arg(store::CentsText(store::ReadDouble(priced.price)),
                                               weighedLine->unit));
  }
  if (!priced.Note().isEmpty()) notes.append(priced.Note());
  if (!discountNote.isEmpty()) notes.append(discountNote);
  // A label printed for 12.50 on a line now charged 11.25 gets the note, so the difference from
  // the label is explained.
  if (weighedLine && weighedLine->labelAmount &&
      store::ThousandthsText(*weighedLine->labelAmount) != priced.subtotal) {
    notes.append(RecomputedFromLabelNote);
  }
  packingCell->setText(notes.join(QStringLiteral("　")));
}

// The rate is kept for lines added later as well. Lines with a price the cashier typed keep that
// price and only have their system price worked out anew.
void SaleGridView::SetPriceRate(int percent) {
  m_ratePercent = percent;
  RecomputeSubtotals();
  RefreshSaleTotals();
}

// Tells whether a repricing changed anything the cashier sees: the unit prices and the total are
// noted before and after. Lines are neither added nor removed in between, so both lists match
// entry by entry.
bool SaleGridView::RepriceLines() {
  QStringList before;
  for (int k = 1; k <= LineCount(); ++k) before.append(Text(3 * k - 2, PriceColumn));
  before.append(m_page.totalAmountLabel->text());
  RecomputeSubtotals();
  RefreshSaleTotals();
  QStringList after;
  for (int k = 1; k <= LineCount(); ++k) after.append(Text(3 * k - 2, PriceColumn));
  after.append(m_page.totalAmountLabel->text());
  return before != after;
}

bool SaleGridView::RefreshPromotions(const QDateTime &moment) {
  // The promotions have to be brought to the given moment first, because RepriceLines works with
  // whatever m_pricing then holds.
  if (m_pricing != nullptr) m_pricing->Refresh(moment);
  return RepriceLines();
}

std::optional<promotions::PromotionCharge> SaleGridView::PromotionCharge() const {
  QList<promotions::PromotedLine> promoted;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    const QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
    // Lines without a promotion are left out. Those taken are described from their roles, that is,
    // as they were last priced.
    if (price == nullptr || price->data(PromotionRole).toString().isEmpty()) continue;
    promotions::PricedLine priced;
    priced.price = price->text();
    priced.subtotal = Text(r, SubtotalColumn);
    priced.promotion = price->data(PromotionRole).toString();
    priced.kind = price->data(PromotionKindRole).toString();
    priced.saving = price->data(SavingRole).toDouble();
    promoted.append({Text(r, ItemColumn), Text(r + 1, ItemColumn), Text(r, QuantityColumn), priced});
  }
  return promotions::ChargeOf(promoted, m_spendSaving);
}

void SaleGridView::RecomputeSubtotals() {
  // A quantity or price typed changes which promotion is best for the line (赠送 counts
  // pieces), so every line is priced again.
  for (int k = 1; k <= LineCount(); ++k) PriceLine(k);
}

QString SaleGridView::SaleSavingsText() const {
  qint64 saved = 0;
  for (const SoldLine &line : Lines()) {
    saved += line.memberSaving + line.promotionSaving + line.spendSavingShare +
             line.discountSaving + line.saleDiscountShare + line.roundOffShare;
  }
  // Rounded once, after adding: three savings of 0.004 make 0.012 and show as 0.01, while rounding
  // each of them first would give 0.
  return store::ThousandthsText(store::RoundedToCents(saved));
}

// Reductions of the whole sale join the sum as negative subtotals: lines of 20 and 16 with 3 saved
// by spending and 0.40 rounded off come to 32.60.
QString SaleGridView::SaleTotalAmountText() const {
  QStringList subtotals;
  for (int k = 1; k <= LineCount(); ++k) subtotals.append(Text(3 * k - 2, SubtotalColumn));
  if (m_spendSaving) subtotals.append(store::NumberText(-m_spendSaving->saving));
  if (m_saleDiscountAmount != 0) subtotals.append(store::ThousandthsText(-m_saleDiscountAmount));
  if (m_roundOffAmount != 0) subtotals.append(store::ThousandthsText(-m_roundOffAmount));
  // The qualifier is needed: inside the class the plain name would find this method and not the
  // function that adds up the texts.
  return sales::SaleTotalAmountText(subtotals);
}

QString SaleGridView::SaleTotalQuantityText() const {
  // A weighed line counts as one item: a weight added to pieces would mean nothing.
  QStringList quantities;
  for (int k = 1; k <= LineCount(); ++k) {
    quantities.append(WeighedOf(k) ? QStringLiteral("1") : Text(3 * k - 2, QuantityColumn));
  }
  return sales::SaleTotalQuantityText(quantities);
}

void SaleGridView::ShowSpendSaving() {
  // Dropped first, so an emptied sale does not keep the saving of its former lines.
  m_spendSaving.reset();
  if (m_pricing != nullptr && LineCount() > 0) {
    QList<promotions::SpendLine> lines;
    QStringList names;
    for (int k = 1; k <= LineCount(); ++k) {
      const int r = 3 * k - 2;
      const QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
      // No line may be skipped here: the covered lines come back as positions in this list, and
      // Lines uses them as positions in its own, which has the same order.
      lines.append({Text(r, ItemColumn), QString(), Text(r, SubtotalColumn),
                    Text(r, QuantityColumn), price && price->data(MemberPricedRole).toBool()});
      names.append(Text(r + 1, ItemColumn));
    }
    m_spendSaving = m_pricing->SpendSavingOf(lines, names);
  }
}

// The order is binding. The spend saving needs the priced lines, the whole-sale discounts are
// worked out on what it leaves, and the label and the total read the results of both. The lines
// themselves are not repriced here.
void SaleGridView::RefreshSaleTotals() {
  ShowSpendSaving();
  UpdateWholeSaleDiscounts();
  ShowWholeSaleSavings();
  m_page.totalAmountLabel->setText(SaleTotalAmountText());
  m_page.totalQuantityLabel->setText(SaleTotalQuantityText());
}

SoldLine SaleGridView::LineFields(int k) const {
  const int r = 3 * k - 2;
  const QTableWidgetItem *packingCell = m_page.saleGrid->item(r + 2, SpecColumn);
  const QString packing = packingCell ? packingCell->data(PackingSizeRole).toString() : QString();
  SoldLine line;
  line.barcode = Text(r, ItemColumn);
  line.name = Text(r + 1, ItemColumn);
  line.unit = Text(r + 2, ItemColumn);
  line.packingSize = packing;
  line.price = Text(r, PriceColumn);
  line.quantity = Text(r, QuantityColumn);
  line.subtotal = Text(r, SubtotalColumn);
  const std::optional<WeighedLine> weighedLine = WeighedOf(k);
  if (weighedLine) line.weighedUnit = weighedLine->unit;
  const QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
  if (price == nullptr) return line;
  // A price cell without a stored selling price is measured from its own price.
  const QString selling = price->data(SellingPriceRole).isValid()
                              ? price->data(SellingPriceRole).toString()
                              : line.price;
  line.promotion = price->data(PromotionRole).toString();
  // A discount is a saving of its own: the member's rate and the promotion are measured on
  // the line as it stood before it.
  const bool discounted = price->data(BeforeDiscountRole).isValid();
  const QString chargedPrice = discounted ? price->data(BeforeDiscountRole).toString() : line.price;
  const QString chargedSubtotal =
      discounted ? price->data(UndiscountedSubtotalRole).toString() : line.subtotal;
  if (discounted) {
    line.discount = DiscountOn(price);
    // With a selling price of 10, a member price of 9 and a discount to 8 on one piece, the
    // discount saved 1 here. SavingsOfLine below gets 9 as the charge and gives the other 1 to the
    // member's rate.
    line.discountSaving =
        store::ReadThousandths(chargedSubtotal) - store::ReadThousandths(line.subtotal);
  }
  const LineSavings savings = SavingsOfLine(
      selling, chargedPrice, line.quantity, chargedSubtotal, price->data(MemberPricedRole).toBool(),
      !line.promotion.isEmpty(),
      store::ReadThousandths(store::NumberText(price->data(SavingRole).toDouble())),
      weighedLine.has_value());
  line.originalPrice = savings.originalPrice;
  line.memberSaving = savings.member;
  line.promotionSaving = savings.promotion;
  return line;
}

QList<SoldLine> SaleGridView::Lines() const {
  QList<SoldLine> lines;
  QList<qint64> charges;
  for (int k = 1; k <= LineCount(); ++k) {
    lines.append(LineFields(k));
    charges.append(store::ReadThousandths(lines.last().subtotal));
  }
  if (m_spendSaving) {
    // Only the covered lines are to carry this saving, each by its charge.
    const QList<qint64> shares = promotions::ShareOverLines(
        store::ReadThousandths(store::NumberText(m_spendSaving->saving)), charges,
        m_spendSaving->covered);
    for (int k = 0; k < lines.size(); ++k) lines[k].spendSavingShare = shares[k];
  }
  // Comes after the spend saving, because ShareWholeSaleDiscounts subtracts spendSavingShare from
  // each line's charge.
  if (m_saleDiscountAmount != 0 || m_roundOffAmount != 0) {
    ShareWholeSaleDiscounts(lines, m_saleDiscountAmount, m_roundOffAmount);
  }
  return lines;
}

void SaleGridView::DeleteSaleLine() {
  QTableWidget *grid = m_page.saleGrid;
  const int row = grid->currentRow();
  if (row >= 1) {
    const int first = 3 * ((row + 2) / 3) - 2;
    // The same index three times, as the rows below move up after each removal.
    for (int i = 0; i < 3; ++i) grid->removeRow(first);
  }
  RefreshSaleTotals();
}

bool SaleGridView::EditLineCell(bool price) {
  if (LineCount() == 0) return false;
  const int k = CurrentLine() > 0 ? CurrentLine() : 1;
  QTableWidget *grid = m_page.saleGrid;
  QTableWidgetItem *cell = grid->item(3 * k - 2, price ? PriceColumn : QuantityColumn);
  if (cell == nullptr) return false;
  grid->setCurrentItem(cell);
  grid->setFocus();
  grid->editItem(cell);
  return true;
}

void SaleGridView::ClearSale() {
  m_page.barcodeBox->setText(QString());
  QTableWidget *grid = m_page.saleGrid;
  while (grid->rowCount() > 1) grid->removeRow(grid->rowCount() - 1);
  m_page.totalAmountLabel->setText(EmptySaleAmountText);
  // The reductions have to go along with the rows, or the next sale would start with the discount
  // and round-off of this one. The price rate is not touched here; SetPriceRate sets it.
  m_spendSaving.reset();
  m_saleDiscount.reset();
  m_roundOff.reset();
  m_saleDiscountAmount = 0;
  m_roundOffAmount = 0;
  m_page.spendSavingLabel->setText(QString());
  m_page.totalQuantityLabel->setText(EmptySaleQuantityText);
  m_page.barcodeBox->setFocus();
}

// Tells whether a value needs a right, and returns nothing when it does not. AcceptEdit asks with
// the text just typed, Overrides with the value already in the cell, so both follow the same
// rules.
std::optional<CounterOverride> SaleGridView::OverrideOfEdit(int row, int column,
                                                           const QString &typed) const {
  const QTableWidgetItem *cell = m_page.saleGrid->item(row, column);
  if (row < 1 || cell == nullptr) return std::nullopt;
  CounterOverride override;
  override.barcode = Text(row, ItemColumn);
  override.name = Text(row + 1, ItemColumn);
  override.before = cell->text();
  override.after = typed;
  if (column == PriceColumn) {
    override.kind = OverrideKind::PriceBelowSystem;
    // The system's price as PriceLine last stored it, so the line must have been priced for its
    // present quantity and rate.
    override.systemPrice = cell->data(SystemPriceRole).toString();
    if (!BelowSystemPrice(typed, override.systemPrice)) return std::nullopt;
    return override;
  }
  // A weight is checked as it is typed (AcceptEdit): never 0 or below, so no owner is asked.
  if (column == QuantityColumn && !WeighedOfCell(cell) && NonPositiveQuantity(typed)) {
    override.kind = OverrideKind::NonPositiveQuantity;
    return override;
  }
  return std::nullopt;
}

// Decides whether the delegate may write the typed text. True lets it write at once, after the old
// approval and discount have been cleared where the value changed. False leaves the cell alone:
// either the weight was refused, or the owner is asked later and AskOwnerFor writes the value
// itself.
bool SaleGridView::AcceptEdit(const QModelIndex &index, const QString &typed) {
  QTableWidgetItem *cell = m_page.saleGrid->item(index.row(), index.column());
  if (cell == nullptr) return true;
  if (index.column() == QuantityColumn && typed != cell->text()) {
    // Checked before any right, because no approval can make an unreadable weight or a changed
    // label weight acceptable.
    if (const QString refusal = WeightEditRefusal(cell, typed); !refusal.isEmpty()) {
      if (m_tellCashier) m_tellCashier(refusal);
      return false;
    }
  }
  // Enter on an unchanged cell changes nothing, its approval and discount included.
  const bool unchanged = typed == cell->text();
  // With 10 discounted to 8 the editor opens with 8. Without this line, Enter on it would count as
  // a price below the system's and ask the owner.
  if (unchanged && cell->data(DiscountRole).isValid()) return true;
  const std::optional<CounterOverride> override = OverrideOfEdit(index.row(), index.column(), typed);
  // An approval spares the question only for an unchanged value. A new value that needs a right is
  // asked for afresh, even when it is no lower than the one approved.
  if (!override || (unchanged && CoveredByApproval(cell, index.column()))) {
    if (!unchanged) {
      ForgetApproval(cell);
      DropLineDiscount(cell);
    }
    return true;
  }
  // Without an askOwner function nothing is held back; otherwise allowedAlone tells whether the
  // operator's own right is enough. The earlier approval goes in both cases, since it was given
  // for another value.
  if (!m_gate.askOwner || (m_gate.allowedAlone && m_gate.allowedAlone(override->kind))) {
    ForgetApproval(cell);
    DropLineDiscount(cell);
    return true;
  }
  // The window is not opened while the editor is still closing: the owner is asked once the
  // edit has ended, and the cell keeps its value until then.
  const QPersistentModelIndex at(index);
  // The text and the override are copied into the call, as the originals are gone when it runs.
  // The persistent index follows the cell when a line is added above it and turns invalid when its
  // row is removed.
  QMetaObject::invokeMethod(
      this, [this, at, typed, o = *override] { AskOwnerFor(at, typed, o); }, Qt::QueuedConnection);
  return false;
}

QString SaleGridView::WeightEditRefusal(const QTableWidgetItem *quantity, const QString &typed) {
  const std::optional<WeighedLine> weighedLine = WeighedOfCell(quantity);
  // An empty answer means no objection. A line sold by the piece gets none here, whatever was
  // typed.
  if (!weighedLine) return {};
  // The label's weight and amount are what the customer was shown: a different weight is a
  // new weighing and a new label.
  if (!weighedLine->labelCode.isEmpty()) return LabelWeightFixedMessage;
  return weighed::CheckWeightText(typed);
}

void SaleGridView::AskOwnerFor(const QPersistentModelIndex &at, const QString &typed,
                               const CounterOverride &override) {
  const std::optional<operators::OwnerApproval> approval = m_gate.askOwner(override);
  // The line may have been removed meanwhile; a refusal leaves the cell as it was.
  if (!approval || !at.isValid()) return;
  QTableWidgetItem *cell = m_page.saleGrid->item(at.row(), at.column());
  if (cell == nullptr) return;
  // Before the typed text goes in: dropping a discount writes the undiscounted price into the cell
  // and would overwrite it.
  DropLineDiscount(cell);
  cell->setText(typed);
  cell->setData(ApprovedByRole, approval->owner);
  cell->setData(ApprovalTimeRole, approval->time);
  cell->setData(ApprovedValueRole, typed);
  cell->setData(ValueBeforeRole, override.before);
  // The editor closed earlier, while the cell still held its old value, so the repricing done then
  // has to be repeated here.
  RecomputeSubtotals();
  RefreshSaleTotals();
}

QList<LineOverride> SaleGridView::Overrides() const {
  QList<LineOverride> overrides;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    for (const int column : {PriceColumn, QuantityColumn}) {
      const QTableWidgetItem *cell = m_page.saleGrid->item(r, column);
      if (cell == nullptr) continue;
      // Checks the values as they stand now, against the present system price. A price of 9 typed
      // while a promotion gave 9 needs nothing then, but once the promotion ends and the system
      // says 10 it turns up here without an approval.
      std::optional<CounterOverride> override = OverrideOfEdit(r, column, CheckedValue(cell));
      if (!override) continue;
      std::optional<operators::OwnerApproval> approval = ApprovalOn(cell);
      // An approval is passed on only while it covers the value; otherwise the entry goes out
      // without one, which tells the caller that it is still needed.
      if (CoveredByApproval(cell, column)) {
        override->before = cell->data(ValueBeforeRole).toString();
      } else {
        approval.reset();
      }
      overrides.append({*override, approval});
    }
  }
  return overrides;
}

int SaleGridView::CurrentLine() const {
  const int row = m_page.saleGrid->currentRow();
  if (row < 1 || LineCount() == 0) return 0;
  return qMin((row + 2) / 3, LineCount());
}

QString SaleGridView::SetLineDiscount(int k, const std::optional<discounts::CounterDiscount> &d) {
  QTableWidgetItem *price = m_page.saleGrid->item(3 * k - 2, PriceColumn);
  if (k < 1 || k > LineCount() || price == nullptr) return QStringLiteral("错误：请先选中要打折的商品行。");
  if (d) {
    QString error;
    // Based on the price before any earlier discount, so a new discount replaces the old one: 10
    // discounted to 8 and then given 90 percent becomes 9, not 7.2.
    const qint64 base = store::ReadThousandths(CheckedValue(price));
    // A discount that does not fit the price is refused before anything is stored, so the line
    // keeps the discount it had.
    if (!discounts::DiscountedUnitPrice(*d, base, &error)) return error;
    price->setData(DiscountRole, QVariant::fromValue(*d));
  } else {
    DropLineDiscount(price);
  }
  // Up to here the discount is only stored; PriceLine works out the reduced price. The empty text
  // returned at the end means success.
  PriceLine(k);
  RefreshSaleTotals();
  return {};
}

std::optional<discounts::CounterDiscount> SaleGridView::LineDiscountOf(int k) const {
  return DiscountOn(m_page.saleGrid->item(3 * k - 2, PriceColumn));
}

qint64 SaleGridView::LineAmountBeforeDiscount(int k) const {
  const QTableWidgetItem *price = m_page.saleGrid->item(3 * k - 2, PriceColumn);
  // The role exists only on a discounted line; without it the subtotal is already the amount
  // before discount, and LineDiscountSaving comes to 0.
  if (price != nullptr && price->data(UndiscountedSubtotalRole).isValid()) {
    return store::ReadThousandths(price->data(UndiscountedSubtotalRole).toString());
  }
  return store::ReadThousandths(Text(3 * k - 2, SubtotalColumn));
}

qint64 SaleGridView::LineDiscountSaving(int k) const {
  return LineAmountBeforeDiscount(k) - store::ReadThousandths(Text(3 * k - 2, SubtotalColumn));
}

// The subtotals already contain the discounts on single lines, so a discount on the sale is worked
// out on what is left after those and the spend saving.
qint64 SaleGridView::AmountBeforeSaleDiscount() const {
  qint64 amount = 0;
  for (int k = 1; k <= LineCount(); ++k) amount += store::ReadThousandths(Text(3 * k - 2, SubtotalColumn));
  if (m_spendSaving) amount -= store::ReadThousandths(store::NumberText(m_spendSaving->saving));
  return amount;
}

QString SaleGridView::SetSaleDiscount(const std::optional<discounts::CounterDiscount> &d) {
  if (d) {
    QString error;
    // Tried on the present amount first: a refused discount leaves the earlier one standing.
    if (!discounts::SaleDiscountAmount(*d, AmountBeforeSaleDiscount(), &error)) return error;
  }
  m_saleDiscount = d;
  RefreshSaleTotals();
  return {};
}

void SaleGridView::SetRoundOff(const std::optional<discounts::CounterDiscount> &d,
                               discounts::RoundOffMode mode) {
  m_roundOff = d;
  m_roundOffMode = mode;
  // The amount rounded off is worked out in here from the mode, and it overwrites the value that
  // came with d.
  RefreshSaleTotals();
}

qint64 SaleGridView::RoundOffPartNow(discounts::RoundOffMode mode) const {
  return discounts::RoundOffPart(AmountBeforeRoundOff(), mode);
}

void SaleGridView::UpdateWholeSaleDiscounts() {
  m_saleDiscountAmount = 0;
  m_roundOffAmount = 0;
  // Only the amounts are 0 for an empty sale. The discounts themselves stay set and apply again
  // when a line is added; ClearSale is what removes them.
  if (LineCount() == 0) return;
  const qint64 amount = AmountBeforeSaleDiscount();
  if (m_saleDiscount) {
    // An amount off that the sale no longer covers (lines deleted) takes the sale to 0.
    m_saleDiscountAmount = discounts::SaleDiscountAmount(*m_saleDiscount, amount, nullptr)
                               .value_or(qMax<qint64>(0, amount));
  }
  if (m_roundOff) {
    // Rounds what the sale discount leaves: with 10 off a sale of 100, the part to round off is
    // taken from 90.
    m_roundOffAmount = discounts::RoundOffPart(amount - m_saleDiscountAmount, m_roundOffMode);
    m_roundOff->value = m_roundOffAmount;
  }
  // A rate's amount follows the sale; the records and the receipt read it here.
  if (m_saleDiscount && m_saleDiscount->kind == discounts::DiscountKind::SaleRate) {
    m_saleDiscount->value = m_saleDiscountAmount;
  }
}

void SaleGridView::ShowWholeSaleSavings() {
  QStringList parts;
  if (m_spendSaving) parts.append(m_spendSaving->Text());
  // A discount that comes to 0 is not shown, though it stays set.
  if (m_saleDiscount && m_saleDiscountAmount != 0) {
    // An amount off says itself; a rate says what it saved.
    parts.append(m_saleDiscount->kind == discounts::DiscountKind::SaleAmount
                     ? QStringLiteral("整单") + m_saleDiscount->Terms()
                     : QStringLiteral("整单%1 省 %2").arg(m_saleDiscount->Terms(),
                                                         store::CentsTextOfThousandths(m_saleDiscountAmount)));
  }
  if (m_roundOff && m_roundOffAmount != 0) {
    parts.append(QStringLiteral("抹零 %1").arg(store::CentsTextOfThousandths(m_roundOffAmount)));
  }
  m_page.spendSavingLabel->setText(parts.join(QStringLiteral("　")));
}

QList<SaleLineState> SaleGridView::LineStates() const {
  QList<SaleLineState> states;
  for (int k = 1; k <= LineCount(); ++k) {
    const int r = 3 * k - 2;
    const QTableWidgetItem *price = m_page.saleGrid->item(r, PriceColumn);
    const QTableWidgetItem *quantity = m_page.saleGrid->item(r, QuantityColumn);
    const QTableWidgetItem *packingCell = m_page.saleGrid->item(r + 2, SpecColumn);
    if (price == nullptr || quantity == nullptr || packingCell == nullptr) continue;
    SaleLineState line;
    line.barcode = Text(r, ItemColumn);
    line.name = Text(r + 1, ItemColumn);
    line.unit = Text(r + 2, ItemColumn);
    line.packingSize = packingCell->data(PackingSizeRole).toString();
    line.sellingPrice = price->data(SellingPriceRole).toString();
    // The price before the discount: the discount travels separately, and PutBackLines would
    // otherwise have it applied twice.
    line.price = CheckedValue(price);
    // True when the cashier typed the price. Only then does PutBackLines restore the price itself;
    // other lines are priced anew from their selling price.
    line.typedPrice = line.price != price->data(OfferedPriceRole).toString();
    line.quantity = quantity->text();
    line.weighing = WeighedOfCell(quantity);
    line.discount = DiscountOn(price);
    line.priceApproval = CellApprovalOn(price);
    line.quantityApproval = CellApprovalOn(quantity);
    states.append(line);
  }
  return states;
}

void SaleGridView::PutBackLines(const QList<SaleLineState> &lines) {
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    InsertLine({line->barcode, line->name, line->unit, line->packingSize, line->sellingPrice},
               line->quantity);
    QTableWidgetItem *price = m_page.saleGrid->item(1, PriceColumn);
    QTableWidgetItem *quantity = m_page.saleGrid->item(1, QuantityColumn);
    if (line->weighing) {
      quantity->setData(WeighedUnitRole, line->weighing->unit);
      if (line->weighing->labelAmount)
        quantity->setData(LabelAmountRole, *line->weighing->labelAmount);
      if (!line->weighing->labelCode.isEmpty())
        quantity->setData(LabelCodeRole, line->weighing->labelCode);
      SetText(3, ItemColumn, line->weighing->unit);
    }
    if (line->typedPrice) {
      // No price the grid offers equals the empty text: the cashier's price stays whatever
      // the system's price is now.
      price->setText(line->price);
      price->setData(OfferedPriceRole, QString());
    }
    // Only stored here; PriceLine at the end applies it to the price, so all roles must be in
    // place before that call.
    if (line->discount) price->setData(DiscountRole, QVariant::fromValue(*line->discount));
    PutApproval(price, line->priceApproval);
    PutApproval(quantity, line->quantityApproval);
    PriceLine(1);
  }
}

void SaleGridView::ShowContextMenu(const QPoint &globalPos) {
  if (m_page.saleGrid->rowCount() == 1) return;
  QMenu menu(m_page.saleGrid);
  menu.setObjectName(QStringLiteral("高级表格"));
  QAction *remove = menu.addAction(QStringLiteral("删除"));
  // The row deleted is the grid's current one; globalPos only places the menu. A menu closed
  // without a choice returns null and deletes nothing.
  if (menu.exec(globalPos) == remove) DeleteSaleLine();
}

void SaleGridView::FitGoodsColumn() {
  QTableWidget *grid = m_page.saleGrid;
  // The constructor installs the event filter before SetUpSaleGrid creates the columns, so a
  // resize can arrive while there are none.
  if (grid->columnCount() <= SubtotalColumn) return;
  int figures = grid->columnWidth(ItemColumn);
  for (int c : {PriceColumn, QuantityColumn, SubtotalColumn}) figures += grid->columnWidth(c);
  // With the widths set up, the other columns take 60 + 100 + 80 + 100 = 340: a viewport of 800
  // leaves 460 for the goods, and one of 500 still gives them 240.
  grid->setColumnWidth(SpecColumn, qMax(GoodsColumnWidth, grid->viewport()->width() - figures));
}

bool SaleGridView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_page.saleGrid->viewport() && event->type() == QEvent::Resize) FitGoodsColumn();
  if (watched == m_page.saleGrid->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
    ShowContextMenu(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
  }
  // Both events are only watched: the base filter lets them go on to the viewport, so the table's
  // own handling of them still takes place.
  return QObject::eventFilter(watched, event);
}

}  // namespace sales
