#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

class QWidget;

namespace shifts {

// The shift at this till: begun at each login, reported and counted at "交班", and the
// owner's list of the shifts handed over.
class ShiftPanel : public QObject {
  Q_OBJECT
 public:
  using Print = std::function<void(const QString &title, const store::Rows &rows)>;
  ShiftPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
             Print print, QObject *parent = nullptr);

  // A login at this till: the operator's shift begins (or their open one goes on), and they
  // are named as the one who took over the shift handed over here last.
  void ShiftBegins(const QString &account);
  // "交班": the signed-in operator's shift report; they count the drawer and confirm. Once the
  // shift is stored, handOver runs (the operator signs out) and the report goes to the printer
  // when asked for, so a printer's failure is the last word on the status bar. False when
  // cancelled, refused or unreadable: nothing is stored and handOver does not run. With nobody
  // signed in there is no shift: handOver runs at once.
  bool HandOver(QWidget *window, const std::function<void()> &handOver);
  // The owner's list of shifts handed over, over parent.
  void ShowShiftRecords(QWidget *parent);

 private:
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  Print m_print;
  // When this program saw the operator sign in: the shift's start should the till's record
  // of it be missing.
  QDateTime m_signedInAt;
};

inline const QString HandOverCancelled = QStringLiteral("提示：已取消交班，本班继续。");

}  // namespace shifts
