/*
 * Ties each counter action to what it does on the sale page and puts the keys on the matching
 * buttons' captions. Most handlers click the page's own button, so key and mouse take the same
 * path; the others work on the sale grid or the discount panel directly. The handlers keep
 * references into the form and panels, which must therefore outlive any key press that reaches
 * them.
 */
#include "app/counter_key_wiring.h"

#include "sales/counter_key_help_dialog.h"
#include "sales/counter_keys.h"

namespace app {

namespace {

using sales::CounterAction;

void Caption(QAbstractButton *button, CounterAction action) {
  button->setText(sales::CaptionWithKey(button->text(), action));
}

}  // namespace

void BindCounterKeys(sales::CounterKeyPanel &keys, ui::MainForm &form, Panels &panels) {
  ui::SalesPage &p = form.sales;
  sales::SaleGridView &grid = panels.sales->Grid();
  QLabel *status = form.statusBar;
  // Captures the label pointer by value, because the copies kept in the handlers run after this
  // function has returned.
  const auto noLines = [status] {
    status->setText(QStringLiteral("错误：本单还没有商品，请先扫码。"));
  };

  keys.On(CounterAction::KeyHelp, [&form] {
    sales::CounterKeyHelpDialog card(form.window);
    card.exec();
    form.sales.barcodeBox->setFocus();
  });
  keys.On(CounterAction::Scan, [&p] {
    p.barcodeBox->setFocus();
    p.barcodeBox->selectAll();
  });
  keys.On(CounterAction::Quantity, [&grid, noLines] {
    // False edits the quantity and true the price; a refused edit is reported as a sale without
    // lines.
    if (!grid.EditLineCell(false)) noLines();
  });
  keys.On(CounterAction::Price, [&grid, noLines] {
    if (!grid.EditLineCell(true)) noLines();
  });
  // The line picked on the grid, else the one scanned last: a wrong scan is undone at once.
  keys.On(CounterAction::DeleteLine, [&p, &grid, status, noLines] {
    if (grid.LineCount() == 0) {
      noLines();
    } else {
      const int k = grid.CurrentLine() > 0 ? grid.CurrentLine() : 1;
      // The name is read before the deletion, as the message below still needs it.
      const QString name = grid.LineFields(k).name;
      p.saleGrid->setCurrentCell(3 * k - 2, 0);
      grid.DeleteSaleLine();
      status->setText(QStringLiteral("提示：已从本单删除“%1”。").arg(name));
    }
    p.barcodeBox->setFocus();
  });
  keys.On(CounterAction::Member, [&p] {
    p.memberCustomerRadio->click();
    // The click may leave the panel hidden, and then the focus is not moved to the card box.
    if (p.memberPanel->isVisible()) p.memberCardBox->setFocus();
  });
  keys.On(CounterAction::Return, [&p] {
    p.returnButton->click();
    p.barcodeBox->setFocus();
  });
  keys.On(CounterAction::HandOver, [&form, status] {
    // Hidden only in a shop without accounts (it is not visible either while another ribbon
    // tab is shown).
    if (form.changeShiftButton->isHidden()) {
      status->setText(QStringLiteral("提示：本店没有设操作员账号，无需交班。"));
      return;
    }
    form.changeShiftButton->click();
  });
  // QAbstractButton::click does nothing on a disabled button, so the key obeys the button's state.
  keys.On(CounterAction::Hold, [&p] { p.holdButton->click(); });
  keys.On(CounterAction::Recall, [&p] { p.recallButton->click(); });
  keys.On(CounterAction::Checkout, [&p] { p.checkoutButton->click(); });
  discounts::DiscountPanel &discounts = panels.sales->Discounts();
  keys.On(CounterAction::LineDiscount, [&discounts] { discounts.GiveLineDiscount(); });
  keys.On(CounterAction::SaleDiscount, [&discounts] { discounts.GiveSaleDiscount(); });
  keys.On(CounterAction::RoundOff, [&discounts] { discounts.RoundOff(); });
  keys.On(CounterAction::CancelSale, [&p] {
    p.cancelSaleButton->click();
    p.barcodeBox->setFocus();
  });

  Caption(p.checkoutButton, CounterAction::Checkout);
  Caption(p.cancelSaleButton, CounterAction::CancelSale);
  Caption(p.returnButton, CounterAction::Return);
  Caption(p.holdButton, CounterAction::Hold);
  Caption(p.recallButton, CounterAction::Recall);
  Caption(p.memberCustomerRadio, CounterAction::Member);
  Caption(form.changeShiftButton, CounterAction::HandOver);
}

}  // namespace app
