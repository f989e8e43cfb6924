/*
 * Moves sales between the counter's grid and this till's held records. Hold copies the grid's
 * lines, member and total into one record and clears the grid only once that is stored. Recall
 * lets the cashier choose, and RecallHeld does the work, claiming the record before its lines
 * reach the grid. The two directions are linked by the recalled sale's id kept in the sales panel,
 * which makes a second hold go back to the same record. Outcomes are told on the status bar.
 */
#include "held/held_panel.h"

#include <QMessageBox>

#include "held/held_recall.h"
#include "held/held_records.h"
#include "held/held_sales_dialog.h"
#include "operators/rights_panel.h"
#include "sales/counter_keys.h"
#include "store/clock.h"
#include "store/exact_money.h"
#include "store/till_name.h"

namespace held {

QString RecallOverSaleMessage() {
  return QStringLiteral("错误：本单还有商品，请先结算或挂单（%1）后再取单。")
      .arg(sales::KeyText(sales::CounterAction::Hold));
}

QString HeldDoneMessage(int heldAtTill) {
  return QStringLiteral("提示：已挂单，本收银台共有%1张挂单，按%2取单。")
      .arg(heldAtTill)
      .arg(sales::KeyText(sales::CounterAction::Recall));
}

HeldPanel::HeldPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                     sales::SalesPanel &sales, members::CounterPanel &counter, QObject *parent)
    : QObject(parent),
      m_form(form),
      m_shop(shop),
      m_session(session),
      m_sales(sales),
      m_counter(counter) {
  connect(m_form.sales.holdButton, &QPushButton::clicked, this, &HeldPanel::Hold);
  connect(m_form.sales.recallButton, &QPushButton::clicked, this, &HeldPanel::Recall);
}

void HeldPanel::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

void HeldPanel::Hold() {
  ui::SalesPage &p = m_form.sales;
  // Done before the checks, so the refused paths also leave the cursor ready for the next barcode.
  p.barcodeBox->setFocus();
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  sales::SaleGridView &grid = m_sales.Grid();
  if (grid.LineCount() == 0) {
    SetStatus(NothingToHoldMessage);
    return;
  }
  HeldSale sale;
  // Empty for a sale begun on this grid, which then gets a new record; otherwise the id of the
  // record to write back to.
  sale.id = m_sales.RecalledSale();
  sale.tillId = m_shop.tillId;
  sale.till = store::ReadTillName(m_shop);
  sale.heldAt = store::Now();
  sale.operatorName = m_session.OperatorName();
  if (m_counter.CurrentMember()) sale.memberCard = m_counter.CurrentMember()->card;
  // Taken from the total on the page and passed through thousandths, so the record gets the
  // store's own text form of the amount.
  sale.totalAmount = store::ThousandthsText(store::ReadThousandths(p.totalAmountLabel->text()));
  sale.lines = grid.LineStates();
  sale.saleDiscount = grid.SaleDiscount();
  if (const QString error = StoreHeldSale(m_shop.db, sale, nullptr); !error.isEmpty()) {
    // The sale stays on the grid: nothing of it is lost.
    SetStatus(QStringLiteral("错误：挂单没有保存：") + error);
    return;
  }
  // Reached only after a successful store. Forgetting the id matters: with it kept, the next
  // customer's sale would be held over this record.
  m_sales.SetRecalledSale(QString());
  grid.ClearSale();
  m_counter.EndMemberSale();
  int count = 0;
  try {
    count = int(HeldSalesOfTill(m_shop.db, m_shop.tillId).size());
  } catch (const store::DbError &) {
    // The sale is held; only the count beside the notice is missing.
  }
  SetStatus(count > 0 ? HeldDoneMessage(count) : QStringLiteral("提示：已挂单。"));
}

void HeldPanel::Recall() {
  ui::SalesPage &p = m_form.sales;
  p.barcodeBox->setFocus();
  if (operators::RefusedWithout(m_session, operators::Right::Sell, m_form.statusBar)) return;
  if (m_sales.Grid().LineCount() > 0) {
    SetStatus(RecallOverSaleMessage());
    return;
  }
  QList<HeldSale> list;
  try {
    list = HeldSalesOfTill(m_shop.db, m_shop.tillId);
  } catch (const store::DbError &error) {
    SetStatus(QStringLiteral("错误：") + error.message());
    return;
  }
  // The sale recalled here whose lines were all deleted is still this grid's.
  const QString onThisGrid = m_sales.RecalledSale();
  // Choosing that record would bring back a sale this grid still counts as its own, so it is not
  // offered.
  list.removeIf([&](const HeldSale &sale) { return sale.id == onThisGrid; });
  if (list.isEmpty()) {
    SetStatus(NoHeldSalesMessage);
    return;
  }
  // The dialog works on the list read above and calls Drop for a deletion; the result tells it
  // whether the record is gone.
  HeldSalesDialog dialog(
      list, store::Now(), [this](const HeldSale &sale) { return Drop(sale); }, m_form.window);
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.ChosenId().isEmpty();
  p.barcodeBox->setFocus();
  if (chosen) RecallHeld(dialog.ChosenId());
}

void HeldPanel::RecallHeld(const QString &id) {
  sales::SaleGridView &grid = m_sales.Grid();
  // Checked here as well as in Recall, because this method can be called directly with an id.
  if (grid.LineCount() > 0) {
    SetStatus(RecallOverSaleMessage());
    return;
  }
  try {
    // Read again by id rather than taken from the dialog's list, since the record may have changed
    // or gone while the list was open.
    const std::optional<HeldSale> held = ReadHeldSale(m_shop.db, id);
    if (!held) {
      SetStatus(QStringLiteral("错误：") + HeldSaleGone);
      return;
    }
    if (!held->contentRead) {
      SetStatus(UnreadableHeldSale);
      return;
    }
    const RecallPlan plan = PlanRecall(m_shop.db, *held);
    // Stops before the record is touched, so a sale with no line in stock stays held exactly as it
    // was.
    if (plan.back.isEmpty()) {
      SetStatus(NothingBackMessage(plan.left));
      return;
    }
    const QDateTime now = store::Now();
    // The record is claimed before the grid changes: on a failure the grid is still empty and the
    // sale can be recalled again.
    if (const QString error = TakeHeldSale(m_shop.db, *held, plan.back, plan.left, now, nullptr);
        !error.isEmpty()) {
      SetStatus(QStringLiteral("错误：取单没有成功：") + error);
      return;
    }
    // From here the sale is the grid's: marked so in the database, and a crash lists it again.
    m_sales.SetRecalledSale(held->id);
    QString memberNote;
    if (!held->memberCard.isEmpty()) {
      try {
        // The member is served before the lines are put back. A problem here doesn't stop the
        // recall; it becomes a note after the final message, as the record is already marked as on
        // the grid.
        if (const QString problem = m_counter.ServeMember(held->memberCard); !problem.isEmpty()) {
          memberNote = problem + QStringLiteral("本单按普通客户结算。");
        }
      } catch (const store::DbError &error) {
        memberNote = QStringLiteral("会员卡%1没有读出（%2），本单按普通客户结算。")
                         .arg(held->memberCard, error.message());
      }
    }
    grid.PutBackLines(plan.back);
    QString discountNote;
    if (held->saleDiscount) {
      if (const QString refused = grid.SetSaleDiscount(*held->saleDiscount); !refused.isEmpty()) {
        // The first three characters are cut, the length of the leading “错误：”, because the reason
        // continues a sentence here.
        discountNote = QStringLiteral("整单折扣已取消：") + refused.mid(3);
      }
    }
    try {
      grid.RefreshPromotions(now);
    } catch (const store::DbError &) {
      // Priced with the promotions as last read; checkout reads them again before it stores.
    }
    grid.RefreshSaleTotals();
    // Compared only after the promotions were refreshed, so the cashier is told the price the grid
    // now asks, not just a new stock price.
    const QStringList changes = PriceChanges(plan.back, grid.LineStates());
    SetStatus(RecallMessage(int(plan.back.size()), changes, plan.left) + memberNote + discountNote);
  } catch (const store::DbError &error) {
    SetStatus(QStringLiteral("错误：") + error.message());
  }
}

bool HeldPanel::Drop(const HeldSale &sale) {
  if (operators::RefusedWithout(m_session, operators::Right::DropHeldSales, m_form.statusBar)) {
    return false;
  }
  QMessageBox confirm(
      QMessageBox::Question, QStringLiteral("删除挂单"),
      QStringLiteral("确定删除这张挂单吗？\n%1，%2行，%3元。删除后不能恢复。")
          .arg(ListRowTexts(sale, store::Now()).first())
          .arg(sale.lines.size())
          .arg(store::CentsTextOfThousandths(store::ReadThousandths(sale.totalAmount))),
      QMessageBox::Ok | QMessageBox::Cancel, m_form.window);
  confirm.setObjectName(QStringLiteral("删除挂单确认"));
  // Cancel is the default, so a stray Enter doesn't delete the sale.
  confirm.setDefaultButton(QMessageBox::Cancel);
  if (confirm.exec() != QMessageBox::Ok) return false;
  if (const QString error = DropHeldSale(m_shop.db, sale.id); !error.isEmpty()) {
    SetStatus(QStringLiteral("错误：挂单没有删除：") + error);
    return false;
  }
  SetStatus(QStringLiteral("提示：已删除挂单。"));
  return true;
}

}  // namespace held
