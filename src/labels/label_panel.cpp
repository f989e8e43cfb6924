/*
 * Opens the label dialog from the goods page and the purchase page of the main form. Both buttons
 * end in Open, which checks the operator's right, creates the dialog on first use and reuses it
 * afterwards.
 */
#include "labels/label_panel.h"

#include <QPushButton>

#include "operators/rights_panel.h"

namespace labels {

LabelPanel::LabelPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                       QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  // Each page's button is wired once its page has been built.
  ui::WhenBuilt(m_form.lazyPages, ui::GoodsPageIndex, [this] {
    connect(m_form.goods.printLabelsButton, &QPushButton::clicked, this,
            &LabelPanel::OpenFromGoodsPage);
  });
  ui::WhenBuilt(m_form.lazyPages, ui::PurchasePageIndex, [this] {
    connect(m_form.purchase.printLabelsButton, &QPushButton::clicked, this,
            &LabelPanel::OpenFromPurchasePage);
  });
}

LabelPanel::~LabelPanel() { delete m_dialog; }

void LabelPanel::OpenFromGoodsPage() {
  const ui::ListView *list = m_form.goods.goodsList;
  // The catalogue's third column is its barcode (商品条码).
  const QString barcode =
      list->CurrentRow() >= 0 ? list->Model()->Cell(list->CurrentRow(), 2) : QString();
  Open(barcode.isEmpty() ? LabelSource::Category : LabelSource::Search, barcode);
}

void LabelPanel::OpenFromPurchasePage() { Open(LabelSource::Purchase); }

void LabelPanel::Open(LabelSource source, const QString &searchText) {
  // Checked on each opening, since the dialog outlives a single use.
  if (operators::RefusedWithout(m_session, operators::Right::ChangeMasterData, m_form.statusBar)) {
    return;
  }
  if (!m_dialog) m_dialog = new LabelDialog(m_shop, m_session, m_form.statusBar, m_form.window);
  m_dialog->ShowSource(source, searchText);
  // open() returns at once, unlike exec(), so the dialog must live on in m_dialog after this
  // function ends.
  m_dialog->open();
}

}  // namespace labels
