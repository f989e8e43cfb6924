/*
 * Draws a CustomerScreen value in a frameless window that stays out of the keyboard's way, and
 * gives the machine's screens the names that settings keep. The constructor builds one set of
 * widgets, and Show then changes their texts, visibility and stretch, so a single layout serves
 * all three stages. ScreenNamed finds a screen by comparing the result of ScreenKey, so a key
 * stored earlier leads back to its screen while the system names it the same.
 */
#include "display/customer_window_widget.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace display {

namespace {

QLabel *BigLabel(QWidget *parent, const QString &name, int points, Qt::Alignment align) {
  auto *label = new QLabel(parent);
  // The window's style sheet picks some labels by this name, so a rename has to be made in both
  // places or the label loses its colour.
  label->setObjectName(name);
  // Left to itself, QLabel guesses the format; a shop name holding markup such as <b> must appear
  // as typed.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  QFont font = label->font();
  font.setPointSize(points);
  font.setBold(true);
  label->setFont(font);
  return label;
}

QTableWidgetItem *Cell(const QString &text, Qt::Alignment align) {
  auto *item = new QTableWidgetItem(text);
  item->setTextAlignment(align | Qt::AlignVCenter);
  // Enabled but neither selectable nor editable; without the enabled flag the text would be drawn
  // greyed out.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// The line on the counter, as a short caption for the customer: "2", "1.235 kg".
QString QuantityShown(const CustomerLine &line) {
  // Goods sold by weight need their unit to make sense of the number; for counted goods the number
  // alone is shown.
  return line.unit == QStringLiteral("kg") || line.unit == QStringLiteral("g")
             ? line.quantity + QLatin1Char(' ') + line.unit
             : line.quantity;
}

}  // namespace

CustomerWindow::CustomerWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("顾客显示窗口"));
  setWindowTitle(QStringLiteral("顾客显示"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The program ends with its main window, whatever the customer's screen still shows.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral(
      "#顾客显示窗口 { background: #10243f; }"
      "QLabel { color: #ffffff; }"
      "#顾客显示合计, #顾客显示找零 { color: #ffd84a; }"
      "#顾客显示优惠 { color: #7ee08a; }"
      "QTableWidget { background: #10243f; color: #ffffff; gridline-color: #2c4a70;"
      " border: none; }"
      "QTableWidget::item { padding: 0px 18px; }"
      "QHeaderView::section { background: #1d3a60; color: #c9d6e8; border: none;"
      " padding: 6px 18px; font-size: 18pt; }"));

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 24, 40, 24);
  layout->setSpacing(12);
  m_shopNameLabel = BigLabel(this, QStringLiteral("顾客显示店名"), 28, Qt::AlignCenter);
  m_welcomeLabel = BigLabel(this, QStringLiteral("顾客显示欢迎"), 64, Qt::AlignCenter);
  m_linesTable = new QTableWidget(0, 4, this);
  m_linesTable->setObjectName(QStringLiteral("顾客显示明细"));
  m_linesTable->setHorizontalHeaderLabels(
      {QStringLiteral("商品"), QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("小计")});
  m_linesTable->verticalHeader()->setVisible(false);
  m_linesTable->setFocusPolicy(Qt::NoFocus);
  m_linesTable->setSelectionMode(QAbstractItemView::NoSelection);
  m_linesTable->setShowGrid(false);
  // Without scroll bars, rows beyond the table's height are out of sight, which is bearable
  // because the newest line is at the top.
  m_linesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_linesTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont lineFont = m_linesTable->font();
  lineFont.setPointSize(24);
  m_linesTable->setFont(lineFont);
  // The name column takes the width that the three number columns leave, as those fit their
  // contents.
  m_linesTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c < 4; ++c) {
    m_linesTable->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  m_linesTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_savingsLabel = BigLabel(this, QStringLiteral("顾客显示优惠"), 28, Qt::AlignRight | Qt::AlignVCenter);
  m_totalLabel = BigLabel(this, QStringLiteral("顾客显示合计"), 56, Qt::AlignRight | Qt::AlignVCenter);
  m_receivedLabel = BigLabel(this, QStringLiteral("顾客显示实收"), 40, Qt::AlignRight | Qt::AlignVCenter);
  m_changeLabel = BigLabel(this, QStringLiteral("顾客显示找零"), 56, Qt::AlignRight | Qt::AlignVCenter);
  m_thanksLabel = BigLabel(this, QStringLiteral("顾客显示致谢"), 32, Qt::AlignCenter);
  layout->addWidget(m_shopNameLabel);
  // The greeting and the table share the spare height by turns: a hidden widget takes no room, and
  // Show has at most one of them visible.
  layout->addWidget(m_welcomeLabel, 1);
  layout->addWidget(m_linesTable, 1);
  layout->addWidget(m_savingsLabel);
  layout->addWidget(m_totalLabel);
  layout->addWidget(m_receivedLabel);
  layout->addWidget(m_changeLabel);
  layout->addWidget(m_thanksLabel);
  m_layout = layout;
  // Comes last because Show uses every widget and m_layout. It also brings the window into a
  // defined state, the greeting, before the first sale arrives.
  Show(IdleScreen(QString()));
}

void CustomerWindow::OpenOn(QScreen *screen) {
  // A null screen leaves the position as it is. Otherwise the window is placed on the screen
  // before the full-screen state is set, so that it fills that screen and not the one it was on.
  if (screen != nullptr) {
    setScreen(screen);
    setGeometry(screen->geometry());
  }
  // Not showFullScreen(): that also activates the window, and the counter keeps the keyboard.
  setWindowState(windowState() | Qt::WindowFullScreen);
  show();
}

void CustomerWindow::ShowLines(const QList<CustomerLine> &lines) {
  // Sets the row count first, since setItem needs an existing row. The table owns its items and
  // deletes the one it replaces, so calling this for each scan does not pile up cells.
  m_linesTable->setRowCount(int(lines.size()));
  for (int r = 0; r < lines.size(); ++r) {
    const CustomerLine &line = lines[r];
    m_linesTable->setItem(r, 0, Cell(line.name, Qt::AlignLeft));
    m_linesTable->setItem(r, 1, Cell(QuantityShown(line), Qt::AlignRight));
    m_linesTable->setItem(r, 2, Cell(line.price, Qt::AlignRight));
    m_linesTable->setItem(r, 3, Cell(line.subtotal, Qt::AlignRight));
  }
  // The newest line is the one the customer looks for.
  if (!lines.isEmpty()) m_linesTable->scrollToTop();
}

// Sets every widget for the given stage, never relying on the stage before, so stages may follow
// in any order, such as from paid straight back to a new sale.
void CustomerWindow::Show(const CustomerScreen &screen) {
  m_shown = screen;
  const bool idle = screen.stage == ScreenStage::Idle;
  const bool paid = screen.stage == ScreenStage::Paid;
  m_shopNameLabel->setText(idle ? QString() : screen.shopName);
  m_shopNameLabel->setVisible(!idle);
  m_welcomeLabel->setText(idle ? screen.shopName : QString());
  m_welcomeLabel->setVisible(idle);
  ShowLines(idle ? QList<CustomerLine>() : screen.lines);
  // Paid, the money stands in the middle of the screen, the lines out of its way.
  m_linesTable->setVisible(!idle && !paid);
  // When paid, the greeting and the table are both hidden, so the name above and the thanks below
  // each get stretch 1 and hold the amounts in the middle. When idle, the greeting's own stretch
  // is matched by the thanks label's. During a sale both go back to 0, leaving the spare height to
  // the table.
  m_layout->setStretchFactor(m_shopNameLabel, paid ? 1 : 0);
  m_layout->setStretchFactor(m_thanksLabel, paid || idle ? 1 : 0);
  // Idle, the greeting stands just under the shop's name, the two in the middle.
  m_welcomeLabel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  m_thanksLabel->setAlignment(idle ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter);
  // An empty text hides the label as well, so it gives up its place in the layout instead of
  // leaving a gap.
  const auto show = [](QLabel *label, const QString &text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
  };
  show(m_savingsLabel, screen.savings.isEmpty() ? QString()
                                                : QStringLiteral("已优惠：%1").arg(screen.savings));
  show(m_totalLabel, idle ? QString() : QStringLiteral("合计：%1").arg(screen.total));
  // A sale stored without payments shows its total alone; received and change would be empty texts
  // after their captions.
  show(m_receivedLabel, paid && screen.paidAtWindow
                            ? QStringLiteral("实收：%1").arg(screen.received)
                            : QString());
  show(m_changeLabel, paid && screen.paidAtWindow
                          ? QStringLiteral("找零：%1").arg(screen.change)
                          : QString());
  QString thanks;
  if (paid) thanks = QStringLiteral("谢谢惠顾，欢迎再次光临");
  // Without a shop name the large label already shows the greeting, and repeating it below would
  // show it twice.
  if (idle && screen.shopName != Greeting) thanks = Greeting;
  show(m_thanksLabel, thanks);
}

QString ScreenKey(const QScreen *screen) {
  if (!screen->name().trimmed().isEmpty()) return screen->name().trimmed();
  const QList<QScreen *> screens = QGuiApplication::screens();
  // Places count from 1: index 1 gives 屏幕2. Such a key follows the order of the screens, so it can
  // mean another screen once that order changes. The cast only lets indexOf compare pointers; the
  // screen is not changed.
  return QStringLiteral("屏幕%1").arg(screens.indexOf(const_cast<QScreen *>(screen)) + 1);
}

QString ScreenCaption(const QScreen *screen) {
  const QSize size = screen->size();
  return QStringLiteral("%1（%2×%3）").arg(ScreenKey(screen)).arg(size.width()).arg(size.height());
}

// The first match wins when two screens share a key. Null means that no connected screen has it,
// which callers must expect for an unplugged one.
QScreen *ScreenNamed(const QString &key) {
  for (QScreen *screen : QGuiApplication::screens()) {
    if (ScreenKey(screen) == key) return screen;
  }
  return nullptr;
}

}  // namespace display
