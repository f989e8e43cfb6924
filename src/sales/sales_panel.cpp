/*
 * Runs the counter: what is scanned or searched becomes lines on the grid, and Checkout turns the
 * grid into a stored sale. A barcode is tried as a scale label first and then looked up in stock;
 * the goods picked pass through AddOffered, which asks a weight for weighed goods. The grid adds
 * lines without touching the totals, so the paths here call RefreshSaleTotals afterwards. Edits
 * and scan prices that need a right go through AskOwner, and Checkout checks the grid's overrides
 * again. m_recalledSale links the grid to a parked sale until that sale is stored or cancelled.
 */
#include "sales/sales_panel.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include "held/held_records.h"
#include "operators/owner_approval_dialog.h"
#include "operators/rights_panel.h"
#include "payments/payment_dialog.h"
#include "payments/payment_options.h"
#include "promotions/promotion_notices.h"
#include "sales/look_up_barcode.h"
#include "sales/offer_system_price_dialog.h"
#include "sales/scale_label_lookup.h"
#include "sales/search_by_name.h"
#include "store/clock.h"
#include "store/document_numbers.h"
#include "store/till_name.h"
#include "store/value_text.h"
#include "ui/controls.h"
#include "weighed/line_quantity.h"
#include "weighed/weight_text.h"

namespace sales {

SalesPanel::SalesPanel(ui::MainForm &form, store::Shop &shop,
                       const operators::Session &session, members::CounterPanel &counter,
                       QObject *parent)
    : QObject(parent),
      m_form(form),
      m_shop(shop),
      m_session(session),
      m_counter(counter),
      m_grid(form.sales),
      m_discounts(std::make_unique<discounts::DiscountPanel>(form, shop, session, m_grid)) {
  ui::SalesPage &p = m_form.sales;
  p.barcodeBox->installEventFilter(this);
  connect(p.lookUpButton, &QPushButton::clicked, this, &SalesPanel::QueryBarcode);
  connect(p.checkoutButton, &QPushButton::clicked, this, &SalesPanel::Checkout);
  connect(p.cancelSaleButton, &QPushButton::clicked, this, &SalesPanel::ClearSale);
  connect(p.nameSearchBox, &QLineEdit::textChanged, this, &SalesPanel::SearchByName);
  connect(p.nameSearchResults, &QListWidget::itemSelectionChanged, this,
          &SalesPanel::AddSearchEntry);
  connect(&m_counter, &members::CounterPanel::PriceRateChanged, &m_grid,
          &SaleGridView::SetPriceRate);
  m_grid.SetCashierMessages([this](const QString &text) { SetStatus(text); });
  m_grid.SetOverrideGate(
      {[this](OverrideKind kind) {
         return operators::MayGoOn(m_session, RightOf(kind), std::nullopt);
       },
       [this](const CounterOverride &override) { return AskOwner(override); }});
}

// Cancelling the dialog and an approval that does not cover the right end the same way, because
// MayGoOn judges whatever came back. Call it only when the operator may not go on alone: the
// success message reads approval->owner, so an approval must be there.
std::optional<operators::OwnerApproval> SalesPanel::AskOwner(const CounterOverride &override) {
  const std::optional<operators::OwnerApproval> approval = operators::AskOwnerApproval(
      m_form.window, m_shop.db, ApprovalRequestText(override, m_session.OperatorName()));
  if (!operators::MayGoOn(m_session, RightOf(override.kind), approval)) {
    SetStatus(RefusedOverrideMessage(override.kind));
    return std::nullopt;
  }
  SetStatus(QStringLiteral("提示：店主“%1”已授权：%2。").arg(approval->owner, OverrideDetails(override)));
  return approval;
}

// Settles the price for goods the lookup hands over, in three steps: the offered price, the
// operator's own right, then the owner's word. Nothing comes back when the offer is given up or
// the owner refuses, and only the refusal leaves a text in m_lookUpRefusal.
std::optional<ScanPrice> SalesPanel::PriceAtScan(const StockRecord &record) {
  const std::optional<QString> price =
      OfferSystemPrice(m_form.window, record, m_session.Allows(operators::Right::SeeProfit));
  if (!price) return std::nullopt;
  if (operators::MayGoOn(m_session, RightOf(OverrideKind::PriceAtScan), std::nullopt)) {
    return ScanPrice(*price);
  }
  const CounterOverride priced{OverrideKind::PriceAtScan, record.barcode, record.name,
                                QString(), *price, QString()};
  const std::optional<operators::OwnerApproval> approval = AskOwner(priced);
  if (!approval) {
    // AskOwner has shown the refusal already, but QueryBarcode then finds no goods in the result
    // and would write "not found" over it; this text tells it which message to show.
    m_lookUpRefusal = RefusedOverrideMessage(OverrideKind::PriceAtScan);
    return std::nullopt;
  }
  return ScanPrice(*price, approval);
}

// Stops at the first line without the word it needs. Approvals of the lines before it have then
// been appended already, so the caller must drop the list with the sale, as Checkout does.
bool SalesPanel::OverridesAllowed(QList<operators::ActionRecord> *approvals) {
  for (const LineOverride &line : m_grid.Overrides()) {
    const operators::Right right = RightOf(line.override.kind);
    if (!operators::MayGoOn(m_session, right, line.approval)) {
      SetStatus(UnapprovedLineMessage(line.override));
      return false;
    }
    // An owner's own sale needs nobody's word, and leaves none on record.
    if (line.approval && !m_session.Allows(right)) {
      approvals->append(ApprovalRecord(line.override, m_session.OperatorName(), *line.approval,
                                       QString()));
    }
  }
  return true;
}

void SalesPanel::SetUpSaleGrid() { m_grid.SetUpSaleGrid(); }

void SalesPanel::ShowNextSaleNumber() {
  const QDateTime now = store::Now();
  QString number = m_saleStore.nextNumber ? m_saleStore.nextNumber(now) : QString();
  if (number.isEmpty()) number = store::NextSaleNumber(m_shop.db, now);
  m_form.sales.saleNumberLabel->setText(number);
}

void SalesPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

void SalesPanel::ShowError(const store::DbError &error) {
  SetStatus(QStringLiteral("错误：") + error.message());
}

// Enter in the barcode box queries, and goes no further.
bool SalesPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_form.sales.barcodeBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      QueryBarcode();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QString SalesPanel::LookUpBarcode(const QString &barcode) {
  // A refusal left from an earlier scan would otherwise be shown for this barcode.
  m_lookUpRefusal.clear();
  return sales::LookUpBarcode(
      m_shop.db, barcode, [this](const StockRecord &record) { return PriceAtScan(record); },
      {m_session.OperatorName(), store::Now()});
}

void SalesPanel::QueryBarcode() {
  ui::SalesPage &p = m_form.sales;
  const QString barcode = p.barcodeBox->text();
  if (barcode.isEmpty()) {
    SetStatus(QStringLiteral("错误：不能查找空条码！"));
  } else {
    SetStatus(QString());
    try {
      // This path returns before the shared end of the method, so it empties the box and sets the
      // focus itself. AddScaleLabel has set any message and refreshed the totals when a line went
      // in.
      if (AddScaleLabel(barcode)) {
        p.barcodeBox->setText(QString());
        p.barcodeBox->setFocus();
        return;
      }
      const QString result = LookUpBarcode(barcode);
      const QStringList members = LookupMembers(result);
      if (members.size() == 1) {
        AddOffered(members.first());
        m_grid.RefreshSaleTotals();
      } else if (members.size() > 1) {
        SetStatus(QStringLiteral("提示：此条码指向了多个商品，需要再次选择。"));
        m_chooserResult = result;
        ChooserDialog chooser(m_chooserResult, m_shop, m_sound,
                              [this](const QString &member) { AddOffered(member); },
                              m_form.window);
        chooser.exec();
        m_grid.RefreshSaleTotals();
      } else if (!m_lookUpRefusal.isEmpty()) {
        SetStatus(m_lookUpRefusal);
      } else {
        ui::SetTextColour(m_form.statusBar, QColor(255, 0, 0));
        SetStatus(QStringLiteral("错误：没有找到与此条码相关的信息。"));
      }
    } catch (const store::DbError &error) {
      ShowError(error);
    }
  }
  p.barcodeBox->setText(QString());
  p.barcodeBox->setFocus();
}

// True means the code has been dealt with, not that a line was added: a label with an error or a
// repeat the cashier declines also returns true, so QueryBarcode does not look it up as a barcode.
// MayBeScaleLabel needs only the text and spares the codes it rules out the database reads.
bool SalesPanel::AddScaleLabel(const QString &code) {
  if (!MayBeScaleLabel(code)) return false;
  const LabelLookup label = LookUpScaleLabel(m_shop.db, code, scale::ReadLabelSettings(m_shop.db));
  if (!label.isLabel) return false;
  if (!label.error.isEmpty()) {
    ui::SetTextColour(m_form.statusBar, QColor(255, 0, 0));
    SetStatus(label.error);
    return true;
  }
  // The same label twice is a slip of the hand as often as a trick: the cashier decides.
  if (m_grid.HasLabel(code) && !AskLabelAgain(code)) {
    SetStatus(QStringLiteral("提示：重复的条码秤标签没有加入本单。"));
    return true;
  }
  m_grid.AddWeighedLine(label.saleLineText, label.weighedLine);
  m_grid.RefreshSaleTotals();
  return true;
}

bool SalesPanel::AskLabelAgain(const QString &code) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("重复标签"),
                  QStringLiteral("条码秤标签%1本单已经扫描过。\n确定要再加入一次吗？").arg(code),
                  QMessageBox::Ok | QMessageBox::Cancel, m_form.window);
  box.setObjectName(QStringLiteral("重复标签"));
  // Enter pressed without reading leaves the label out.
  box.setDefaultButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

// Text that is not a full SaleLineText has no barcode to ask about and goes to AddSaleLine like
// goods sold by the piece. Weighed goods without a weight stay off the grid, and WeightOf has then
// said why.
void SalesPanel::AddOffered(const QString &member) {
  const std::optional<SaleLine> line = ReadSaleLineText(member);
  const std::optional<weighed::WeighedGoods> goods =
      line ? weighed::WeighedGoodsOf(m_shop.db, line->barcode) : std::nullopt;
  if (!goods) {
    m_grid.AddSaleLine(member);
    return;
  }
  const std::optional<qint64> weight = WeightOf(line->name, goods->unit);
  if (!weight) return;
  WeighedLine weighedLine;
  weighedLine.unit = weighed::UnitText(goods->unit);
  weighedLine.quantity = *weight;
  m_grid.AddWeighedLine(member, weighedLine);
}

QString SalesPanel::OpenCounterScale() {
  QLabel *live = m_form.sales.scaleWeightLabel;
  // The old scale goes before the new one is opened, and m_scaleWeight with it, because its
  // callback reads through m_counterScale. When opening fails the till is left with no scale and
  // WeightOf asks for a typed weight.
  m_counterScale.reset();
  m_scaleWeight = nullptr;
  live->setVisible(false);
  QString error;
  m_counterScale = scale::OpenCounterScale(m_shop, &error);
  if (!m_counterScale) return error;
  live->setText(m_counterScale->StatusText());
  live->setVisible(true);
  const auto show = [this, live] { live->setText(m_counterScale->StatusText()); };
  connect(m_counterScale.get(), &scale::CounterScale::NewReading, live, show);
  connect(m_counterScale.get(), &scale::CounterScale::ReadingsStopped, live, show);
  connect(m_counterScale.get(), &scale::CounterScale::PortLost, live,
          [this, live](const QString &message) {
            live->setText(QStringLiteral("秤：未连接"));
            SetStatus(message);
          });
  m_scaleWeight = [this] { return m_counterScale->UsableGrams(); };
  return {};
}

std::optional<qint64> SalesPanel::WeightOf(const QString &name, weighed::WeightUnit unit) {
  const QString unitText = weighed::UnitText(unit);
  // Nothing when no scale is set up, it has no usable reading, or the weight is 0, negative or
  // above MaxWeightThousandths; the cashier is then asked. It is called again for each new reading
  // while the dialog is open.
  const auto weightOnScale = [&]() -> std::optional<qint64> {
    if (!m_scaleWeight) return std::nullopt;
    const std::optional<qint64> grams = m_scaleWeight();
    if (!grams) return std::nullopt;
    const qint64 weight = weighed::QuantityOfGrams(*grams, unit);
    if (weight <= 0 || weight > weighed::MaxWeightThousandths) return std::nullopt;
    return weight;
  };
  if (const std::optional<qint64> weight = weightOnScale()) {
    SetStatus(QStringLiteral("提示：已取秤上重量%1%2。").arg(weighed::QuantityText(*weight), unitText));
    return weight;
  }
  QInputDialog dialog(m_form.window);
  dialog.setObjectName(QStringLiteral("重量输入框"));
  dialog.setWindowTitle(QStringLiteral("输入重量"));
  dialog.setInputMode(QInputDialog::TextInput);
  const QString asked = QStringLiteral("“%1”的重量（%2，最多三位小数）：").arg(name, unitText);
  dialog.setLabelText(asked);
  if (m_counterScale) {
    // The goods may still be settling on the scale: its stable weight fills the box when it
    // comes, and the cashier confirms it with Enter (or types another).
    dialog.setLabelText(asked + QStringLiteral("\n") + m_counterScale->StatusText() +
                        QStringLiteral("，稳定后自动填入"));
    // The dialog is the connection's context, so the connection ends with it and the references
    // captured here are not used after the method returns.
    connect(m_counterScale.get(), &scale::CounterScale::NewReading, &dialog, [&] {
      dialog.setLabelText(asked + QStringLiteral("\n") + m_counterScale->StatusText());
      const std::optional<qint64> weight = weightOnScale();
      // Only an empty box is filled: a figure the cashier has begun to type stays, and so does a
      // weight filled in by an earlier reading.
      if (weight && dialog.textValue().trimmed().isEmpty()) {
        dialog.setTextValue(weighed::QuantityText(*weight));
      }
    });
  }
  if (dialog.exec() != QDialog::Accepted) {
    SetStatus(QStringLiteral("提示：没有输入重量，“%1”未加入本单。").arg(name));
    return std::nullopt;
  }
  const QString typed = store::HalfWidth(dialog.textValue()).trimmed();
  if (const QString problem = weighed::CheckWeightText(typed); !problem.isEmpty()) {
    SetStatus(problem);
    return std::nullopt;
  }
  return weighed::ReadWeightThousandths(typed);
}

void SalesPanel::SearchByName(const QString &text) {
  if (text.isEmpty()) return;
  QListWidget *list = m_form.sales.nameSearchResults;
  // Clearing the list can change its selection, and itemSelectionChanged would run AddSearchEntry;
  // its signals are held back until the new entries are in.
  const QSignalBlocker quiet(list);
  list->clear();
  list->addItems(sales::SearchByName(m_shop.db, text));
}

void SalesPanel::AddSearchEntry() {
  const QList<QListWidgetItem *> picked = m_form.sales.nameSearchResults->selectedItems();
  // The signal also comes when a selection is taken away.
  if (picked.isEmpty()) return;
  ui::SalesPage &p = m_form.sales;
  try {
    const QStringList members = LookupMembers(LookUpBarcode(BarcodeOfEntry(picked.first()->text())));
    if (!members.isEmpty()) AddOffered(members.first());
  } catch (const store::DbError &error) {
    ShowError(error);
  }
  p.barcodeBox->setFocus();
  m_grid.RefreshSaleTotals();
  p.barcodeBox->setText(QString());
}

void SalesPanel::ClearSale() {
  // A recalled sale cancelled is gone for good; while its record cannot be removed it stays
  // on the grid, so it does not come back in the list after it was cancelled.
  if (!m_recalledSale.isEmpty()) {
    if (const QString error = held::DropHeldSale(m_shop.db, m_recalledSale); !error.isEmpty()) {
      SetStatus(QStringLiteral("错误：本单没有取消：") + error);
      return;
    }
    // Forgotten here, or the next checkout would carry this sale's id as heldSaleId.
    m_recalledSale.clear();
  }
  m_grid.ClearSale();
  m_counter.EndMemberSale();
}

// True stops the checkout. A database error counts as a change, because the prices on the grid
// could not be confirmed for this moment.
bool SalesPanel::HoldForChangedPromotions(const QDateTime &moment) {
  try {
    if (!m_grid.RefreshPromotions(moment)) return false;
    SetStatus(promotions::PricesChangedAtCheckout);
  } catch (const store::DbError &error) {
    ShowError(error);
  }
  m_form.sales.barcodeBox->setFocus();
  return true;
}

// The order matters: prices are brought up to the moment of sale before approvals and discounts
// are judged, both before the customer pays, and the payment before the sale is stored. Up to the
// store call a return leaves the sale on the grid, so the cashier can put it right and try again.
// After it the grid and the member are cleared, and only then is the next number read.
void SalesPanel::Checkout() {
  ui::SalesPage &p = m_form.sales;
  SetStatus(QString());
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  if (m_grid.LineCount() == 0) {
    SetStatus(QStringLiteral("错误：没有可供保存的数据。"));
    p.barcodeBox->setFocus();
    return;
  }
  Sale sale;
  // One moment serves both the promotions and the stored time, so a promotion that ends while the
  // customer pays cannot make the two disagree.
  sale.time = store::Now();
  if (HoldForChangedPromotions(sale.time)) return;
  if (!OverridesAllowed(&sale.approvals) || !DiscountsReady(sale)) {
    p.barcodeBox->setFocus();
    return;
  }
  sale.number = p.saleNumberLabel->text();
  sale.totalQuantity = p.totalQuantityLabel->text();
  sale.totalAmount = p.totalAmountLabel->text();
  sale.lines = m_grid.Lines();
  sale.operatorName = m_session.OperatorName();
  sale.till = store::ReadTillName(m_shop);
  sale.tillId = m_shop.tillId;
  sale.promotion = m_grid.PromotionCharge();
  sale.heldSaleId = m_recalledSale;
  emit PaymentDue(sale.totalAmount);
  if (!TakePayment(sale)) {
    // Cancelled, or the member can no longer be served: nothing is stored.
    p.barcodeBox->setFocus();
    return;
  }
  // The member is settled during payment, so the operator's name can be put on it only now.
  if (sale.member) sale.member->operatorName = sale.operatorName;
  QString stored;
  // A store function set in m_saleStore takes the place of StoreSale; both return an error text,
  // empty on success, and are handed stored to fill.
  const QString error = m_saleStore.store ? m_saleStore.store(sale, &stored)
                                          : StoreSale(m_shop.db, sale, &stored);
  if (!error.isEmpty()) {
    // The sale stays on the grid. It was not stored, or, when the connection dropped as it
    // was committed, perhaps it was: then the message says to look before checking it out again.
    SetStatus(QStringLiteral("错误：") + error);
    try {
      m_counter.DropMemberIfGone();
    } catch (const store::DbError &) {
      // The member stays on the counter; the checkout's own reason is the one to read.
    }
    p.barcodeBox->setFocus();
    return;
  }
  // The sale is stored: from here on only reads, and one that fails must neither hide that
  // nor keep the receipt from printing.
  m_recalledSale.clear();
  // The sale holds its own lines and totals, so clearing the grid changes nothing in the message
  // or the signal below.
  m_grid.ClearSale();
  m_counter.EndMemberSale();
  QString unread;
  try {
    ShowNextSaleNumber();
  } catch (const store::DbError &e) {
    unread = e.message();
  }
  QString done = CheckoutDoneText(sale.number, stored);
  if (sale.member) {
    done += QStringLiteral("会员%1本单积分%2%3。")
                .arg(sale.member->card, sale.member->points,
                     sale.member->payFromBalance ? QStringLiteral("，已从储值余额扣款")
                                                 : QString());
  }
  done += payments::ChangeText(sale.payments);
  // The next checkout settles its own number, so a number not read now loses nothing.
  if (!unread.isEmpty()) done += QStringLiteral("（下一单单号暂未读出：%1）").arg(unread);
  SetStatus(done);
  p.barcodeBox->setFocus();
  emit SaleStored(stored, sale);
}

// A database error counts as not ready: no sale goes on with discounts that could not be checked.
bool SalesPanel::DiscountsReady(Sale &sale) {
  try {
    return m_discounts->ReadyForCheckout(sale, &sale.approvals);
  } catch (const store::DbError &error) {
    ShowError(error);
    return false;
  }
}

// False when nothing may be stored. With the payment window off, only the member's charge is asked
// and sale.savings and sale.payments stay as they were; with it on, the savings are set first and
// the window is handed the payments to fill.
bool SalesPanel::TakePayment(Sale &sale) {
  if (!payments::PaymentWindowOn(m_shop)) return m_counter.AskCharge(sale.totalAmount, &sale.member);
  sale.savings = m_grid.SaleSavingsText();
  return payments::TakeSalePayment(m_form.window, m_counter, sale.totalAmount, &sale.member,
                                   &sale.payments);
}

}  // namespace sales
