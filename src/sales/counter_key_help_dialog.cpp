/*
 * Builds the whole card in the constructor, one row for each entry of CounterKeys, and then sets
 * the table's least size from the finished rows. After that the key handler adds F1 to the keys
 * that close a QDialog.
 */
#include "sales/counter_key_help_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "sales/counter_keys.h"

namespace sales {

CounterKeyHelpDialog::CounterKeyHelpDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("快捷键"));
  setWindowTitle(QStringLiteral("快捷键"));
  auto *layout = new QVBoxLayout(this);
  auto *intro = new QLabel(QStringLiteral("收银时不用鼠标：扫码或输入条码后回车，按下列键操作。"), this);
  intro->setObjectName(QStringLiteral("快捷键说明"));
  intro->setTextFormat(Qt::PlainText);
  layout->addWidget(intro);
  const QList<CounterKey> &keys = CounterKeys();
  auto *table = new QTableWidget(keys.size(), 2, this);
  table->setObjectName(QStringLiteral("快捷键列表"));
  table->setHorizontalHeaderLabels({QStringLiteral("按键"), QStringLiteral("功能")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  // Without focus the table takes no key presses, so they go to the close button or to the dialog
  // itself.
  table->setFocusPolicy(Qt::NoFocus);
  QFont keyFont = table->font();
  keyFont.setBold(true);
  for (int row = 0; row < keys.size(); ++row) {
    auto *key = new QTableWidgetItem(KeyText(keys[row].action));
    key->setFont(keyFont);
    key->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, 0, key);
    table->setItem(row, 1, new QTableWidgetItem(keys[row].what));
  }
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->horizontalHeader()->setStretchLastSection(true);
  table->resizeRowsToContents();
  layout->addWidget(table);
  auto *note = new QLabel(QStringLiteral("收款窗口：直接输入实收金额，F5 收 50 元，F6 收 100 元，"
                                         "F7 换收款方式，回车确定，Esc 返回。"),
                          this);
  note->setObjectName(QStringLiteral("收款快捷键说明"));
  note->setTextFormat(Qt::PlainText);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto *close = new QPushButton(QStringLiteral("关闭"), this);
  close->setObjectName(QStringLiteral("快捷键关闭按钮"));
  // Enter presses the default button of a QDialog, so it closes the card through accept.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The whole card at once: a card that scrolls hides the keys at its end.
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The header, the frame on both sides and two spare pixels, then each row as
  // resizeRowsToContents left it: measured before that call, the sum would miss rows that grew.
  // With the scroll bars off, a lower table would cut off its last rows.
  int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth() + 2;
  for (int row = 0; row < keys.size(); ++row) height += table->rowHeight(row);
  table->setMinimumHeight(height);
  table->setMinimumWidth(320);
}

void CounterKeyHelpDialog::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_F1) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace sales
