/*
 * The dialog shows the stored levels of one goods as editable text and hands the typed text
 * unchanged to SaveStockLevel, which does the checking. The shop is held by reference and must
 * outlive the window.
 */
#include "reorder/stock_levels_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "weighed/line_quantity.h"

namespace reorder {

StockLevelsDialog::StockLevelsDialog(store::Shop &shop, const GoodsKey &goods, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_goods(goods) {
  setObjectName(QStringLiteral("库存上下限窗口"));
  setWindowTitle(QStringLiteral("库存上下限"));
  auto *layout = new QVBoxLayout(this);
  auto *title = new QLabel(QStringLiteral("“%1”（%2）").arg(goods.second, goods.first), this);
  // Plain text keeps a goods name that contains markup from being rendered as rich text.
  title->setTextFormat(Qt::PlainText);
  layout->addWidget(title);
  auto *form = new QFormLayout;
  lowerBox = new QLineEdit(this);
  lowerBox->setObjectName(QStringLiteral("下限编辑框"));
  upperBox = new QLineEdit(this);
  upperBox->setObjectName(QStringLiteral("上限编辑框"));
  const StockLevel level = StockLevelOf(shop.db, goods);
  // A level that is not set leaves its box empty, and an empty box is saved as no level, so
  // opening and saving unchanged keeps it unset.
  if (level.lower) lowerBox->setText(weighed::QuantityText(*level.lower));
  if (level.upper) upperBox->setText(weighed::QuantityText(*level.upper));
  form->addRow(QStringLiteral("下限："), lowerBox);
  form->addRow(QStringLiteral("上限："), upperBox);
  layout->addLayout(form);
  auto *hint = new QLabel(QStringLiteral("低于下限时提醒并建议补到上限；都留空则不设。"), this);
  hint->setTextFormat(Qt::PlainText);
  layout->addWidget(hint);
  messageLabel = new QLabel(this);
  messageLabel->setObjectName(QStringLiteral("上下限提示"));
  messageLabel->setTextFormat(Qt::PlainText);
  layout->addWidget(messageLabel);
  auto *buttons = new QDialogButtonBox(this);
  saveButton = buttons->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
  saveButton->setObjectName(QStringLiteral("上下限保存按钮"));
  QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("上下限取消按钮"));
  layout->addWidget(buttons);
  // The save decides itself whether the window closes.
  connect(saveButton, &QPushButton::clicked, this, &StockLevelsDialog::Save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StockLevelsDialog::Save() {
  // Both refused input and database errors come back as text. The typed values stay in the boxes
  // for correcting, and the window is accepted only on an empty result.
  const QString problem = SaveStockLevel(m_shop.db, m_goods, lowerBox->text(), upperBox->text());
  if (!problem.isEmpty()) {
    messageLabel->setText(problem);
    return;
  }
  accept();
}

}  // namespace reorder
