#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "gui_helper.h"
#include "operators/accounts.h"
#include "store/clock.h"

// A shop with accounts, as the tests of rights and logins use it: the owner "boss" and the
// cashier "anna", signed in through the login page like a person would.
namespace login_gui {

inline int Page(GuiHarness &h) { return h.Find<QTabWidget>("高级选择夹8")->currentIndex(); }
inline bool RibbonShown(GuiHarness &h) { return h.Find<QTabWidget>("高级选择夹1")->isVisible(); }
inline QString LoginMessage(GuiHarness &h) { return h.Find<QLabel>("登陆提示")->text(); }

inline void LogIn(GuiHarness &h, const QString &name, const QString &password,
                  bool remember = false) {
  h.Find<QComboBox>("组合框10")->setEditText(name);
  h.Find<QCheckBox>("选择框13")->setChecked(remember);
  h.Type("编辑框11", password);
  h.Click("登陆按钮");
}

// "交班" as a cashier hands over: the shift report opens, the drawer is counted as the report
// expects it and the hand-over confirmed.
inline void HandOver(GuiHarness &h) {
  h.AnswerWith([](QWidget *dialog) {
    if (dialog->objectName() != QStringLiteral("交班窗口")) {
      qFatal("expected the hand-over window, got %s", qPrintable(dialog->objectName()));
    }
    dialog->findChild<QLineEdit *>(QStringLiteral("实点现金框"))
        ->setText(dialog->findChild<QLabel *>(QStringLiteral("交班应有现金标签"))->text());
    dialog->findChild<QPushButton *>(QStringLiteral("交班确定按钮"))->click();
  });
  h.Click("交班按钮");
}

// Every cell of every table: "nothing changed" and "no password anywhere".
inline QStringList Everything(GuiHarness &h) {
  QStringList cells;
  for (const QString &table : h.Db().Tables()) {
    cells << table;
    for (const store::Row &row :
         h.Db().Query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(store::Quoted(table))))
      cells += row;
  }
  return cells;
}

// The owner "boss" (password boss1234) and the cashier "anna" (anna1234) added to the shop
// of a started window; the window restarted onto the login page.
inline void AddOwnerAndCashier(GuiHarness &h) {
  const QDateTime now = store::Now();
  QCOMPARE(operators::AddAccount(h.Db(), "boss", "王", "boss1234", "boss1234", now), QString());
  QCOMPARE(operators::AddAccount(h.Db(), "anna", "李", "anna1234", "anna1234", now), QString());
  h.Restart();
}

}  // namespace login_gui
