/*
 * Lays out the pricing page: the goods being priced with a price input at the left, and the list
 * of unpriced goods at the right. Label, input and list start empty.
 */
#include "ui/pricing_page.h"

#include "ui/catalogue_columns.h"
#include "ui/controls.h"

namespace ui {

void BuildPricingPage(QWidget *page, PricingPage &p) {
  p.page = page;
  p.pricingTargetLabel = MakeLabel(page, QStringLiteral("标签28"), QString(), 8, 32, 210, 328);
  // The text can run to many lines, so it wraps and starts at the top instead of being centred in
  // the 328 pixels.
  p.pricingTargetLabel->setWordWrap(true);
  p.pricingTargetLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  p.autoFindButton = MakeButton<QPushButton>(page, QStringLiteral("按钮28"),
                                             QStringLiteral("自动寻找"), 8, 368, 100, 30);
  p.newPriceBox = Make<QLineEdit>(page, QStringLiteral("编辑框10"), 8, 408, 100, 26);
  p.confirmButton = MakeButton<QPushButton>(page, QStringLiteral("按钮27"), QStringLiteral("确定"),
                                            116, 406, 100, 30);
  p.unpricedList = Make<ListView>(page, QStringLiteral("超表3"), 217, 32, 656, 511);
  p.unpricedList->SetColumns(CatalogueColumns());
}

}  // namespace ui
