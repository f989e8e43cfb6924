#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "display/customer_screen.h"
#include "display/customer_window_widget.h"
#include "display/pole_display.h"
#include "sales/sales_panel.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace display {

// The customer display of this till: the customer window on a second screen and the pole
// display, both fed from the sale on the counter. It watches the sale grid (lines scanned,
// changed, deleted, the sale cancelled) and the sale panel (the money asked for, the sale
// stored with its payments). Either part that fails is said once; the counter sells on.
class CustomerDisplayPanel : public QObject {
  Q_OBJECT
 public:
  CustomerDisplayPanel(ui::MainForm &form, store::Shop &shop, sales::SalesPanel &sales,
                       QObject *parent = nullptr);
  ~CustomerDisplayPanel() override;

  // Opens the customer window and the pole display from this till's settings (again, after
  // they changed). Empty, or the "错误：…" of what could not be opened; a till without a
  // customer display gets empty.
  QString Open();

  // The settings' test on the pole as shown there: on the counter's own display when it is
  // open on that port, else on the port opened for the test. Empty, or the "错误：…".
  QString TestPole(const DisplaySettings &shown);

  // Null while off.
  CustomerWindow *Window() const { return m_window.get(); }
  PoleDisplay *Pole() const { return m_pole.get(); }
  const CustomerScreen &Screen() const { return m_screen; }

  // How long the pole shows the money received before the change, and how long the paid
  // sale stays up before the shop's name comes back.
  void SetChangeDelayMs(int ms) { m_changeTimer.setInterval(ms); }
  void SetPaidHoldMs(int ms) { m_idleTimer.setInterval(ms); }
  static constexpr int DefaultChangeDelayMs = 2000;
  static constexpr int DefaultPaidHoldMs = 30000;

 private:
  // The grid changed: its lines are read once the change is done.
  void GridChanged();
  void ShowSale();
  void ShowPaymentDue(const QString &totalAmount);
  void ShowPaid(const QString &number, const sales::Sale &sale);
  void ShowIdle();
  void Present(const CustomerScreen &screen);

  ui::MainForm &m_form;
  store::Shop &m_shop;
  sales::SalesPanel &m_sales;
  std::unique_ptr<CustomerWindow> m_window;
  std::unique_ptr<PoleDisplay> m_pole;
  CustomerScreen m_screen;
  QString m_shopName;  // the receipts' shop name, read when the display opens and goes idle
  QTimer m_gridTimer;
  QTimer m_changeTimer;
  QTimer m_idleTimer;
};

}  // namespace display
