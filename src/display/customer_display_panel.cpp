/*
 * Mirrors the sale on the counter to a customer window and a pole display, either of which may be
 * absent. Grid changes reach ShowSale through a timer, while the sales panel's signals lead to
 * ShowPaymentDue and ShowPaid. m_screen keeps what was presented last, and its stage decides
 * whether an emptied grid means a cancelled sale or a paid one. Two more timers carry the paid
 * sale on, from money received to change and then to the idle screen.
 */
#include "display/customer_display_panel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include "display/display_settings.h"
#include "receipts/receipt_options.h"

namespace display {

CustomerDisplayPanel::CustomerDisplayPanel(ui::MainForm &form, store::Shop &shop,
                                           sales::SalesPanel &sales, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_sales(sales) {
  // A scan inserts rows, prices and totals them in one go: the display reads the grid once
  // it is done, not at each cell.
  m_gridTimer.setSingleShot(true);
  // An interval of 0 fires when control returns to the event loop. Starting the timer again before
  // that only restarts it, so a burst of cell changes ends in one ShowSale.
  m_gridTimer.setInterval(0);
  connect(&m_gridTimer, &QTimer::timeout, this, &CustomerDisplayPanel::ShowSale);
  QAbstractItemModel *lines = m_form.sales.saleGrid->model();
  connect(lines, &QAbstractItemModel::rowsInserted, this, &CustomerDisplayPanel::GridChanged);
  connect(lines, &QAbstractItemModel::rowsRemoved, this, &CustomerDisplayPanel::GridChanged);
  connect(lines, &QAbstractItemModel::dataChanged, this, &CustomerDisplayPanel::GridChanged);
  connect(lines, &QAbstractItemModel::modelReset, this, &CustomerDisplayPanel::GridChanged);
  connect(&m_sales, &sales::SalesPanel::PaymentDue, this, &CustomerDisplayPanel::ShowPaymentDue);
  connect(&m_sales, &sales::SalesPanel::SaleStored, this, &CustomerDisplayPanel::ShowPaid);

  m_changeTimer.setSingleShot(true);
  m_changeTimer.setInterval(DefaultChangeDelayMs);
  // The change is read from m_screen when the timer fires, not when it starts. Open, ShowSale and
  // ShowIdle therefore stop this timer before they replace the screen.
  connect(&m_changeTimer, &QTimer::timeout, this, [this] {
    if (m_pole) m_pole->Show(PoleLamp::Change, m_screen.changeCents);
  });
  m_idleTimer.setSingleShot(true);
  m_idleTimer.setInterval(DefaultPaidHoldMs);
  connect(&m_idleTimer, &QTimer::timeout, this, &CustomerDisplayPanel::ShowIdle);
  m_screen = IdleScreen(QString());
}

CustomerDisplayPanel::~CustomerDisplayPanel() = default;


QString CustomerDisplayPanel::Open() {
  // The old window and pole go first, so the old pole object is gone before OpenPoleDisplay may
  // want the same port.
  m_window.reset();
  m_pole.reset();
  m_changeTimer.stop();
  const DisplaySettings settings = ReadDisplaySettings(m_shop);
  m_shopName = receipts::ReadReceiptSettings(m_shop).shopName;
  QStringList problems;
  if (!settings.screen.isEmpty()) {
    if (QScreen *screen = ScreenNamed(settings.screen)) {
      m_window = std::make_unique<CustomerWindow>(m_form.window);
      m_window->OpenOn(screen);
    } else {
      problems.append(QStringLiteral("错误：顾客显示所设的屏幕“%1”没有接上，顾客显示窗口没有打开："
                                     "请接好副屏，或在选项页重新选择。")
                          .arg(settings.screen));
    }
  }
  QString poleProblem;
  m_pole = OpenPoleDisplay(settings, &poleProblem, this);
  if (!poleProblem.isEmpty()) problems.append(poleProblem);
  if (m_pole) {
    connect(m_pole.get(), &PoleDisplay::PortLost, this, [this](const QString &message) {
      m_form.statusBar->setText(message);
    });
  }
  // The pole opened blank; a sale under way when the settings changed shows at once.
  m_idleTimer.stop();
  // This also resets m_screen. Without it an unchanged sale would equal the screen kept from
  // before, and ShowSale would return without drawing it in the new window.
  Present(IdleScreen(m_shopName));
  if (m_sales.Grid().LineCount() > 0) ShowSale();
  return problems.join(QLatin1Char(' '));
}

QString CustomerDisplayPanel::TestPole(const DisplaySettings &shown) {
  QString problem;
  const std::optional<QString> path = scale::SerialPortPath(shown.polePort, &problem, PoleWords);
  if (!path) return problem;
  // The canonical path resolves links, so two names of one device match. It is empty for a path
  // that does not exist, hence the isEmpty check before comparing.
  const QString device = QFileInfo(*path).canonicalFilePath();
  if (m_pole && m_pole->IsOpen() && !device.isEmpty() &&
      QFileInfo(m_pole->PortPath()).canonicalFilePath() == device) {
    // The counter's pole keeps the baud rate it was opened with; the rate in the shown settings is
    // used only by the probe below.
    m_pole->Show(PoleLamp::Total, PoleTestCents);
    return {};
  }
  PoleDisplay probe;
  if (problem = probe.Open(shown.polePort, shown.poleBaudRate); !problem.isEmpty()) return problem;
  probe.Show(PoleLamp::Total, PoleTestCents);
  // The probe is destroyed on return, so the amount has to be sent before that.
  probe.WaitSent(1000);
  return {};
}

void CustomerDisplayPanel::GridChanged() {
  if (m_window || m_pole) m_gridTimer.start();
}

void CustomerDisplayPanel::ShowSale() {
  sales::SaleGridView &grid = m_sales.Grid();
  if (grid.LineCount() == 0) {
    // The grid emptied by a checkout keeps the paid sale up; a cancelled sale goes.
    if (m_screen.stage == ScreenStage::Sale) ShowIdle();
    return;
  }
  const CustomerScreen screen = SaleScreen(m_shopName, grid.Lines(), grid.SaleSavingsText(),
                                           grid.SaleTotalAmountText());
  // A change that alters nothing the customer sees ends here and leaves the timers running.
  if (screen == m_screen) return;
  m_changeTimer.stop();
  m_idleTimer.stop();
  // Compared before Present overwrites m_screen. The pole gets the price again when a sale begins,
  // the number of lines changes or the first line differs; a change to another line alone updates
  // only the window.
  const bool newPrice = m_screen.stage != ScreenStage::Sale ||
                        m_screen.lines.size() != screen.lines.size() ||
                        m_screen.lines.value(0) != screen.lines.value(0);
  Present(screen);
  if (m_pole && newPrice) m_pole->Show(PoleLamp::Price, screen.priceCents);
}

// The change timer is stopped so that the previous customer's change cannot replace the total now
// asked for.
void CustomerDisplayPanel::ShowPaymentDue(const QString &totalAmount) {
  m_changeTimer.stop();
  if (m_pole) m_pole->Show(PoleLamp::Total, MoneyCents(totalAmount));
}

void CustomerDisplayPanel::ShowPaid(const QString &, const sales::Sale &sale) {
  if (!m_window && !m_pole) return;
  // Drops a grid read still pending, which could otherwise put the unpaid sale back over the paid
  // screen.
  m_gridTimer.stop();
  // When the sale carries no savings text, the one last shown is kept; it must be taken before
  // Present replaces m_screen.
  const QString savings = sale.savings.isEmpty() ? m_screen.savings : sale.savings;
  Present(PaidScreen(m_shopName, sale, savings));
  m_idleTimer.start();
  if (!m_pole) return;
  // A sale not paid at the window shows its total and has no received or change step.
  if (!m_screen.paidAtWindow) {
    m_pole->Show(PoleLamp::Total, m_screen.totalCents);
    return;
  }
  // With the default times the change follows after 2 seconds and the idle screen 30 seconds after
  // the payment, unless a new sale comes first.
  m_pole->Show(PoleLamp::Received, m_screen.receivedCents);
  m_changeTimer.start();
}

void CustomerDisplayPanel::ShowIdle() {
  m_changeTimer.stop();
  m_idleTimer.stop();
  // A name changed in the receipt settings shows from the next customer on.
  m_shopName = receipts::ReadReceiptSettings(m_shop).shopName;
  Present(IdleScreen(m_shopName));
  if (m_pole) m_pole->Clear();
}

// The screen is kept even without a window, because the pole's amounts and the stage checks are
// read from it.
void CustomerDisplayPanel::Present(const CustomerScreen &screen) {
  m_screen = screen;
  if (m_window) m_window->Show(screen);
}

}  // namespace display
