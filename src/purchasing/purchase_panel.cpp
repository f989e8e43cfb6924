/*
 * Drives the purchase page: it looks goods up, lists typed lines, shows totals and hands the
 * finished document over for storing. A barcode or a quick-search pick fills the input boxes, and
 * leaving the quantity box sends them through AddPurchaseLine into the list model, which holds the
 * document's lines until ConfirmPurchase reads them back. An order taken into the form brings a
 * callback, kept in m_alongside, that is stored with the purchase and dropped once the list is
 * emptied. Database errors raised in guarded handlers end up in the status bar.
 */
#include "purchasing/purchase_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

#include "operators/cost_cells.h"
#include "operators/rights_panel.h"
#include "purchasing/add_purchase_line.h"
#include "purchasing/barcode_lookup.h"
#include "purchasing/confirm_purchase.h"
#include "purchasing/purchase_totals.h"
#include "purchasing/quick_search.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "ui/controls.h"
#include "weighed/weighed_goods.h"

namespace purchasing {

namespace {

// ConfirmPurchase cuts this prefix off the form's title by its length to get the number back, so
// the title has to begin with exactly this text.
const QString NumberCaption = QStringLiteral("进货单号：");
// A row of the quick-search list that stands for goods carries both roles; QuickPick takes a row
// without BarcodeRole for a hint.
constexpr int BarcodeRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

}  // namespace

PurchasePanel::PurchasePanel(ui::MainForm &form, store::Shop &shop,
                             const operators::Session &session, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  ui::PurchasePage &p = m_form.purchase;
  // The hints only explain the list; they carry no goods and cannot be picked.
  for (const QString &hint : QuickSearchHints()) {
    auto *item = new QListWidgetItem(hint, p.quickSearchList);
    item->setFlags(Qt::ItemIsEnabled);
  }
  for (QWidget *box :
       {static_cast<QWidget *>(p.supplierNumberBox), static_cast<QWidget *>(p.goodsNameBox),
        static_cast<QWidget *>(p.quantityBox)}) {
    box->installEventFilter(this);
  }
  // The suppliers are read again each time the box opens, so changes to the supplier table show up
  // without reloading the page.
  connect(p.supplierBox, &ui::DropDownComboBox::AboutToDropDown, this,
          [this] { Guarded([this] { FillSuppliers(); }); });
  // The activated signal comes from the user's choice, not from code, so refilling the box in
  // FillSuppliers does not overwrite the status text.
  connect(p.supplierBox, &QComboBox::activated, this,
          [this](int index) { Guarded([this, index] { ShowSupplierBusiness(index); }); });
  connect(p.barcodeBox, &QLineEdit::returnPressed, this,
          [this] { Guarded([this] { BarcodeLookup(); }); });
  // Only the user's typing searches; the form's own writes to the name leave the list.
  connect(p.goodsNameBox, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (!text.isEmpty()) Guarded([this, text] { QuickSearch(text); });
  });
  connect(p.quickSearchList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { Guarded([this, item] { QuickPick(item); }); });
  connect(p.purchaseLines, &ui::ListView::RowRightClicked, this, &PurchasePanel::ShowPurchaseMenu);
  connect(p.cancelButton, &QPushButton::clicked, this,
          [this] { Guarded([this] { CancelPurchase(); }); });
  // Connected without Guarded, because ConfirmPurchase guards its own database steps.
  connect(p.confirmButton, &QPushButton::clicked, this, &PurchasePanel::ConfirmPurchase);
}

void PurchasePanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

// Catches store::DbError and nothing else. The handler ends at the throw, and whatever it had
// already changed on the form stays, so handlers should read the database before they alter
// controls.
template <class Fn>
void PurchasePanel::Guarded(Fn &&handler) {
  try {
    handler();
  } catch (const store::DbError &e) {
    SetStatus(QStringLiteral("错误：") + e.message());
  }
}

// Shows the next number as of now; storing settles the number again, so the one stored can differ
// from this caption.
void PurchasePanel::ShowPurchaseNumber() {
  m_form.purchase.purchaseForm->setTitle(NumberCaption +
                                         store::NextPurchaseNumber(m_shop.db, store::Now()));
}

bool PurchasePanel::eventFilter(QObject *watched, QEvent *event) {
  ui::PurchasePage &p = m_form.purchase;
  const QEvent::Type type = event->type();
  if (watched == p.supplierNumberBox) {
    // The placeholder is real text in the box, not Qt's own placeholder. It is removed on entry
    // and put back when the box is left empty, and ConfirmPurchase has to compare against it.
    if (type == QEvent::FocusIn && p.supplierNumberBox->text() == ui::PurchaseNumberPlaceholder) {
      ui::SetTextColour(p.supplierNumberBox, Qt::black);
      p.supplierNumberBox->clear();
    } else if (type == QEvent::FocusOut && p.supplierNumberBox->text().isEmpty()) {
      ui::SetTextColour(p.supplierNumberBox, QColor(128, 128, 128));
      p.supplierNumberBox->setText(ui::PurchaseNumberPlaceholder);
    }
  } else if (watched == p.goodsNameBox) {
    if (type == QEvent::FocusIn) {
      SetStatus(QStringLiteral("提示：按下“F1”到“F4”键可以直接选中第1到第4项。"));
    } else if (type == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      // After the line edit's own handling, which would place the caret instead.
      QMetaObject::invokeMethod(p.goodsNameBox, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent *>(event)->key();
      // F1 to F4 become positions 1 to 4, so F3 picks the third row. Returning true keeps the key
      // from reaching the line edit.
      if (key >= Qt::Key_F1 && key <= Qt::Key_F4) {
        Guarded([this, key] { PickQuickSearchLine(key - Qt::Key_F1 + 1); });
        return true;
      }
    }
  } else if (watched == p.quantityBox && type == QEvent::FocusOut) {
    // Leaving the quantity box is what lists a line. The outcome is not needed here: a refused
    // line has already put its message in the status bar.
    Guarded([this] { AddPurchaseLine(); });
  }
  return QObject::eventFilter(watched, event);
}

// Clearing the box loses the selection, so the chosen name is remembered and looked up again. If
// that supplier is gone, findText gives -1 and nothing is selected.
void PurchasePanel::FillSuppliers() {
  ui::DropDownComboBox *box = m_form.purchase.supplierBox;
  const QString chosen = box->currentText();
  const store::Rows suppliers =
      m_shop.db.Query(QStringLiteral("SELECT \"名称\" FROM \"供货商信息\" ORDER BY rowid"));
  box->clear();
  for (const store::Row &supplier : suppliers) box->addItem(supplier.value(0));
  box->setCurrentIndex(chosen.isEmpty() ? -1 : box->findText(chosen));
}

void PurchasePanel::ShowSupplierBusiness(int index) {
  const QString name = m_form.purchase.supplierBox->itemText(index);
  const QString business = m_shop.db.Scalar(
      QStringLiteral("SELECT \"主业务\" FROM \"供货商信息\" WHERE \"名称\" = ?1 ORDER BY rowid LIMIT 1"),
      {name});
  SetStatus(name + QStringLiteral("主业务：") + business + QStringLiteral("。"));
}

namespace {
// The stock's 进价 offered for the new purchase; a cashier types the price on the supplier's
// invoice instead of reading the stored one.
QString StoredPurchasePrice(const operators::Session &session, const FoundGoods &goods) {
  // An empty result also steers the caret: BarcodeLookup and QuickPick go to the price box when it
  // is empty and straight to the quantity otherwise.
  return operators::MayShowCost(session) ? goods.purchasePrice : QString();
}
}  // namespace

void PurchasePanel::BarcodeLookup() {
  ui::PurchasePage &p = m_form.purchase;
  const QString barcode = p.barcodeBox->text();
  if (barcode.isEmpty()) return;
  // The namespace has to be spelled out, since the bare name would mean this member function.
  const FoundGoods goods = purchasing::BarcodeLookup(m_shop.db, barcode);
  switch (goods.source) {
    case FoundGoods::InStock:
      p.goodsNameBox->setText(goods.name);
      p.purchasePriceBox->setText(StoredPurchasePrice(m_session, goods));
      p.retailPriceBox->setText(goods.retailPrice);
      p.wholesalePriceBox->setText(goods.wholesalePrice);
      (p.purchasePriceBox->text().isEmpty() ? p.purchasePriceBox : p.quantityBox)->setFocus();
      break;
    case FoundGoods::InCatalogue:
      p.goodsNameBox->setText(goods.name);
      p.purchasePriceBox->setFocus();
      break;
    case FoundGoods::NotFound:
      // The barcode itself stays, so new goods can be typed in under it, starting with the name.
      for (QLineEdit *box :
           {p.goodsNameBox, p.purchasePriceBox, p.retailPriceBox, p.wholesalePriceBox})
        box->clear();
      p.goodsNameBox->setFocus();
      break;
  }
}

void PurchasePanel::QuickSearch(const QString &text) {
  QListWidget *list = m_form.purchase.quickSearchList;
  // The search runs before the list is touched, so a database error leaves the earlier hits
  // standing.
  const QuickSearchResult found = purchasing::QuickSearch(m_shop.db, text);
  // Repainting is held back while the rows are replaced and switched on again at the end.
  list->setUpdatesEnabled(false);
  list->clear();
  for (const QuickSearchHit &hit : found.hits) {
    auto *item = new QListWidgetItem(hit.Line(), list);
    item->setData(BarcodeRole, hit.barcode);
    item->setData(NameRole, hit.name);
  }
  if (found.more) {
    // Carries no goods, so it cannot be picked.
    auto *more = new QListWidgetItem(QuickSearchMoreLine, list);
    more->setFlags(Qt::ItemIsEnabled);
    more->setForeground(QColor(128, 128, 128));
  }
  list->setUpdatesEnabled(true);
}

void PurchasePanel::PickQuickSearchLine(int number) {
  QListWidget *list = m_form.purchase.quickSearchList;
  // A key beyond the end of the list does nothing, such as F4 with three rows.
  if (list->count() < number) return;
  list->setCurrentRow(number - 1);
  QuickPick(list->item(number - 1));
}

void PurchasePanel::QuickPick(QListWidgetItem *item) {
  if (item == nullptr || !item->data(BarcodeRole).isValid()) return;  // a hint line
  // Both texts are copied out first, because clearing the list below deletes the item they come
  // from.
  const QString barcode = item->data(BarcodeRole).toString();
  const QString name = item->data(NameRole).toString();
  ui::PurchasePage &p = m_form.purchase;
  p.quickSearchList->clear();
  p.supplierBox->clear();
  EmptyLineInputs();
  const FoundGoods goods = LookUpPickedGoods(m_shop.db, barcode, name);
  if (goods.source != FoundGoods::NotFound) {
    p.barcodeBox->setText(goods.barcode);
    p.goodsNameBox->setText(goods.name);
  }
  if (goods.source == FoundGoods::InStock) {
    p.purchasePriceBox->setText(StoredPurchasePrice(m_session, goods));
    p.retailPriceBox->setText(goods.retailPrice);
    p.wholesalePriceBox->setText(goods.wholesalePrice);
  }
  // Empty when the goods came from the catalogue alone, were not found, or when the operator may
  // not see the stored cost.
  if (p.purchasePriceBox->text().isEmpty()) {
    p.purchasePriceBox->setFocus();
  } else {
    p.quantityBox->setFocus();
  }
}

void PurchasePanel::EmptyLineInputs() {
  ui::PurchasePage &p = m_form.purchase;
  for (QLineEdit *box : {p.barcodeBox, p.goodsNameBox, p.purchasePriceBox, p.retailPriceBox,
                         p.wholesalePriceBox, p.quantityBox}) {
    box->clear();
  }
}

bool PurchasePanel::IsWeighed(const QString &barcode) {
  try {
    return weighed::WeighedGoodsOf(m_shop.db, barcode).has_value();
  } catch (const store::DbError &) {
    // Unread, the line is checked as goods by the piece; the stock-in reads it again.
    return false;
  }
}

// Reached both when the quantity box loses focus and from ConfirmPurchase, which needs the
// outcome: Refused stops a confirmation, NothingToAdd does not.
PurchasePanel::LineOutcome PurchasePanel::AddPurchaseLine() {
  ui::PurchasePage &p = m_form.purchase;
  // The question below takes the focus from the quantity box, which would call this method again
  // while the first call is still waiting; m_addingLine turns that second call away.
  if (m_addingLine || p.quantityBox->text().isEmpty()) return LineOutcome::NothingToAdd;
  const bool lineTotalMode = p.priceModeBox->currentText() == QStringLiteral("小计");
  const PurchaseLineTexts t{
      p.barcodeBox->text(),
      p.goodsNameBox->text(),
      UnitPriceText(p.purchasePriceBox->text(), p.quantityBox->text(), lineTotalMode),
      p.retailPriceBox->text(),
      p.wholesalePriceBox->text(),
      p.quantityBox->text(),
      IsWeighed(p.barcodeBox->text())};
  const LineCheck check = CheckPurchaseLine(t);
  if (check.outcome == LineCheck::Incomplete) return LineOutcome::NothingToAdd;
  if (check.outcome == LineCheck::Rejected) {
    SetStatus(check.message);
    return LineOutcome::Refused;
  }
  ui::ListModel *model = p.purchaseLines->Model();
  // The same goods means the same barcode and the same name; one barcode under another name
  // becomes a line of its own.
  const int existing = FindPurchaseLine(model->Rows(), t.barcode, t.name);
  if (existing >= 0) {
    m_addingLine = true;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息已存在"),
                    QStringLiteral("进货单中已包含此条信息。点击确定将视为追加进货，进价、零售价、"
                                   "批发价以本条信息为准，数量累加；点击取消放弃本次修改。"),
                    QMessageBox::Ok | QMessageBox::Cancel, p.page->window());
    const int answer = box.exec();
    m_addingLine = false;
    // Cancelling leaves the list and the typed texts as they were and counts as Refused, so a
    // confirmation in progress stops as well.
    if (answer != QMessageBox::Ok) return LineOutcome::Refused;
    // The merge works on a copy of the row, which is then written back cell by cell so that the
    // model learns of the change.
    PurchaseLine line = model->Row(existing);
    MergePurchaseLine(line, t);
    for (int column = 0; column < PurchaseColumnCount; ++column) {
      model->SetCell(existing, column, line.value(column));
    }
    ShowTotals(false);
  } else {
    PurchaseLine line = NewPurchaseLine(t);
    model->AddRow(line);
    ShowTotals(false);
    FillFromCatalogue(m_shop.db, line);
    for (int column = CategoryColumn; column <= SpecColumn; ++column) {
      // Relies on AddRow having put the new line last.
      model->SetCell(model->RowCount() - 1, column, line.value(column));
    }
  }
  // An emptied quantity box also keeps the same line from being listed twice: the next loss of
  // focus finds nothing to add.
  EmptyLineInputs();
  SetStatus(QString());
  p.purchaseLines->scrollTo(model->index(model->RowCount() - 1, 0));
  return LineOutcome::Listed;
}

void PurchasePanel::ShowTotals(bool afterDeletion) {
  ui::PurchasePage &p = m_form.purchase;
  const QList<PurchaseLine> &lines = p.purchaseLines->Model()->Rows();
  const TotalsTexts texts = afterDeletion ? DeleteTotals(lines) : PurchaseTotals(lines);
  p.lineCountLabel->setText(texts.lineCount);
  p.totalQuantityLabel->setText(texts.quantity);
  p.totalAmountLabel->setText(texts.money);
}

void PurchasePanel::ShowPurchaseMenu(int, const QPoint &globalPos) {
  // The menu acts on the list's current row, not on the row number the signal brings.
  const int row = m_form.purchase.purchaseLines->CurrentRow();
  if (row < 0) return;
  QMenu menu(m_form.purchase.purchaseLines);
  menu.setObjectName(QStringLiteral("进货"));
  QAction *gift = menu.addAction(QStringLiteral("设为赠品"));
  menu.addSeparator();
  QAction *remove = menu.addAction(QStringLiteral("删除此项"));
  // Dismissing the menu gives a null action, which matches neither entry.
  QAction *chosen = menu.exec(globalPos);
  if (chosen == gift) MarkGift(row);
  if (chosen == remove) DeleteLine(row);
}

void PurchasePanel::MarkGift(int row) {
  ui::ListModel *model = m_form.purchase.purchaseLines->Model();
  // A line whose kind is already set is left alone, so choosing the entry twice changes nothing.
  if (!model->Cell(row, KindColumn).isEmpty()) return;
  model->SetCell(row, KindColumn, GiftText);
  ShowTotals(false);
}

void PurchasePanel::DeleteLine(int row) {
  m_form.purchase.purchaseLines->Model()->RemoveRow(row);
  ShowTotals(true);
}

// Replaces whatever the form held with the given supplier and lines. The callback is stored after
// the old list is cleared and the new rows are in; set earlier, it could be dropped by the forget
// handler of a previous call.
void PurchasePanel::FillLines(const QString &supplier, const QList<PurchaseLine> &lines,
                              std::function<void(store::Database &, const QString &)> alongside) {
  ui::PurchasePage &p = m_form.purchase;
  EmptyLineInputs();
  p.purchaseLines->Clear();
  for (const PurchaseLine &line : lines) p.purchaseLines->Model()->AddRow(line);
  p.supplierBox->clear();
  // The box gets this one entry for now; opening it loads the full list, and FillSuppliers selects
  // the name again if it is still there.
  p.supplierBox->addItem(supplier);
  p.supplierBox->setCurrentIndex(0);
  ShowTotals(false);
  m_alongside = std::move(alongside);
  // A list emptied (cancelled, stored, shut at sign-out, its lines deleted) is no longer the
  // order's: a purchase typed afresh does not take the order in.
  ui::ListModel *model = p.purchaseLines->Model();
  // The row count decides, so deleting one of several lines keeps the order attached, while
  // deleting the last one releases it.
  const auto forget = [this, model] {
    if (model->RowCount() == 0) m_alongside = nullptr;
  };
  // The handlers of an earlier call are removed first, otherwise they would pile up with each
  // order taken in. On the first call the handles are empty and disconnecting them does nothing.
  disconnect(m_forgetOrder[0]);
  disconnect(m_forgetOrder[1]);
  // Both signals are watched because a list can be emptied by a reset of the model or by removing
  // its rows.
  m_forgetOrder[0] = connect(model, &QAbstractItemModel::modelReset, this, forget);
  m_forgetOrder[1] = connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
}

void PurchasePanel::CancelPurchase() {
  ui::PurchasePage &p = m_form.purchase;
  m_alongside = nullptr;
  p.supplierBox->clear();
  EmptyLineInputs();
  ShowPurchaseNumber();
  p.purchaseLines->Clear();
}

// Runs in a fixed order: the right to take goods in, the line still being typed, the user's
// confirmation, then checking and storing. The document is put together after the question, so it
// includes a line listed just before.
void PurchasePanel::ConfirmPurchase() {
  ui::PurchasePage &p = m_form.purchase;
  if (operators::RefusedWithout(m_session, operators::Right::TakeInPurchases, m_form.statusBar)) {
    return;
  }
  // With the caret still in the quantity box the typed line belongs to the document: it is
  // listed first, and a line that is refused stops the confirmation with its message.
  if (p.quantityBox->hasFocus()) {
    LineOutcome outcome = LineOutcome::NothingToAdd;
    Guarded([&] { outcome = AddPurchaseLine(); });
    // An incomplete line gives NothingToAdd, so the confirmation goes on without it.
    if (outcome == LineOutcome::Refused) return;
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("确认进货单"),
                  QStringLiteral("请再次确认数据是否已录入完整。"),
                  QMessageBox::Ok | QMessageBox::Cancel, p.page->window());
  if (box.exec() != QMessageBox::Ok) return;

  PurchaseDocument document;
  const QString manual = p.supplierNumberBox->text();
  // The grey placeholder means that no supplier number was entered and must not be stored as one.
  document.manualNumber = manual == ui::PurchaseNumberPlaceholder ? QString() : manual;
  document.autoNumber = p.purchaseForm->title().mid(NumberCaption.size());
  document.supplier = p.supplierBox->currentText();
  document.lines = p.purchaseLines->Model()->Rows();
  document.operatorName = m_session.OperatorName();
  // Without the right to adjust prices the purchase still goes through, but the stock keeps its
  // stored selling prices.
  document.keepPrices = !m_session.Allows(operators::Right::AdjustPrices);
  document.tillId = m_shop.tillId;
  document.alongside = m_alongside;
  Guarded([&] {
    // One moment serves both the check and the storing, so they use the same year's tables even if
    // midnight on 31 December passes in between.
    const QDateTime now = store::Now();
    QString message = CheckPurchase(m_shop.db, document, now);
    QString stored;
    bool pricesKept = false;
    if (message.isEmpty()) {
      message = StorePurchase(m_shop.db, document, now, &stored, &pricesKept);
    }
    if (!message.isEmpty()) {
      // On a refusal the lines, supplier and order callback stay on the form, so the user can
      // correct the document and confirm again.
      SetStatus(message);
      return;
    }
    // Emptied only after the purchase is stored; the document holds its own copy of the lines and
    // number, which the message below still uses.
    p.purchaseLines->Clear();
    p.supplierBox->clear();
    m_alongside = nullptr;
    SetStatus(pricesKept ? PricesKeptText(document.autoNumber, stored)
                         : PurchaseSavedText(document.autoNumber, stored));
    // Read after the purchase has landed, so the caption moves on to the number for the next one.
    ShowPurchaseNumber();
  });
}

}  // namespace purchasing
