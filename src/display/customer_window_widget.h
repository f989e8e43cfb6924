#pragma once

#include <QWidget>

#include "display/customer_screen.h"

class QLabel;
class QScreen;
class QTableWidget;
class QVBoxLayout;

namespace display {

// The customer window (`顾客显示窗口`) on the till's second screen, full-screen and in large
// type: the shop's name when no sale is on; the lines as scanned (newest on top), the savings
// and the total during a sale; after payment the total, the money received and the change.
// It never takes the focus from the counter.
class CustomerWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CustomerWindow(QWidget *parent = nullptr);

  // Full-screen on screen.
  void OpenOn(QScreen *screen);
  void Show(const CustomerScreen &screen);
  const CustomerScreen &Shown() const { return m_shown; }

 private:
  void ShowLines(const QList<CustomerLine> &lines);

  CustomerScreen m_shown;
  QVBoxLayout *m_layout;
  QLabel *m_shopNameLabel;
  QLabel *m_welcomeLabel;
  QTableWidget *m_linesTable;
  QLabel *m_savingsLabel;
  QLabel *m_totalLabel;
  QLabel *m_receivedLabel;
  QLabel *m_changeLabel;
  QLabel *m_thanksLabel;
};

// The name a screen is kept under in the settings: its own ("HDMI-1"), or "屏幕2" (its place
// among this machine's screens) where the system gives it none.
QString ScreenKey(const QScreen *screen);
// The screens of this machine as the settings list them: "HDMI-1（1920×1080）"; and the
// screen kept under a name, if it is there.
QString ScreenCaption(const QScreen *screen);
QScreen *ScreenNamed(const QString &key);

}  // namespace display
