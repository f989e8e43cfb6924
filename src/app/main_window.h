#pragma once

#include <QLockFile>
#include <QDate>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/daily_backup.h"
#include "app/empty_pages.h"
#include "app/panels.h"
#include "operators/session.h"
#include "store/database.h"
#include "store/shop.h"
#include "ui/main_form.h"

// The main window: its creation runs StartUp; closing it saves column widths and the memo.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(const QString &runDirectory, QWidget *parent = nullptr);
  ~MainWindow() override;

  ui::MainForm &Form() { return m_form; }
  // Null when start-up ended before the database was open.
  store::Shop *Shop() { return m_shop.get(); }
  // For callers from outside the window (tests, the bench) that reach a panel directly: every
  // page waiting for its first show is built first, so each page's panel exists.
  app::Panels &Panels() {
    m_form.lazyPages->EnsureAll();
    return m_panels;
  }
  QString RunDirectory() const { return m_runDirectory; }
  // True when start-up decided the program must end (an update announced, or a database
  // that cannot be used); the window is then not to be shown.
  bool EndRequested() const { return m_endRequested; }

  // Writes the breadcrumb and fits the current page's controls to the content area.
  void ArrangePage();
  // Places the ribbon, content area, breadcrumb and status bar; restores column widths.
  void ArrangeWindow();
  void SetStatus(const QString &text);
  // The status bar leaves room for the backup indicator while it shows.
  void PlaceStatusRow();
  // Column widths and the memo text, as closing the window writes them; once per run.
  void SaveOnExit();
  // The same writes now, when the run may still go on (the desktop session asks before a
  // logout that the user can still cancel).
  void SaveState();

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void StartUp();
  bool LockRunDirectory();
  bool OpenDatabase();
  bool TakeTillId();
  void StartDailyBackup();
  void TakeOverOldSettings();
  bool OfferBackupRestore(const QString &path, const QString &reason);
  QString DatabasePath() const;
  // The message naming the file and the reason; consequence says what happens next.
  void ShowDatabaseFailure(const QString &reason, const QString &consequence);
  void EndOnDatabaseFailure(const QString &reason);
  void CreatePanels();
  // A page built on first show gets its panel then; create makes it.
  void WireOnFirstShow(int page, std::function<void()> create);
  // The goods panel, which fills other pages' category and goods lists through the goods
  // page's controls: that page is built first.
  masterdata::GoodsPanel &Goods();
  // The login panel, which signs out and shows the login page: its page is built first.
  operators::LoginPanel &Login();
  // The stored column widths of the page's fixed lists, once the page is built.
  void RestoreColumnWidths(int page);
  // The promotion page, and the counter priced with its promotions.
  void ConnectPromotions();
  void ConnectPaymentsAndReceipts();
  void ConnectFunctionButtons();
  void OnPageChanged(int page);
  void OpenProductPage();
  // Start-up and change of shift: the login page when the shop has accounts, every other
  // page shut behind it; message says why when it was not asked for.
  void ShowLoginPage(const QString &message = QString());
  void ShowSignedIn(const QString &account);
  // The day's first sign-in at a till without a float asks for it, once a day while running.
  void OfferOpeningFloat();
  // True when the shop has accounts and nobody is signed in here: no page but the login page.
  bool LoginNeeded() const;

  QString m_runDirectory;
  ui::MainForm m_form;
  std::unique_ptr<QLockFile> m_lock;
  std::unique_ptr<store::Database> m_db;
  std::unique_ptr<store::Shop> m_shop;
  // Holds the database's before-write hook: goes before the database does.
  std::unique_ptr<app::DailyBackup> m_dailyBackup;
  // Before the panels, which keep a reference to it.
  operators::Session m_session;
  QString m_offlineStartText;
  // Why the server could not be reached, for a till that started offline; empty otherwise.
  QString m_startedOffline;
  app::Panels m_panels;
  // The pages before anyone worked at this till, put back at "交班".
  app::EmptyPages m_emptyPages;
  QString m_startupText;  // the status bar's text once start-up is done
  QStringList m_limitNotices;  // server time-outs of config.ini that could not be read
  bool m_endRequested = false;
  bool m_saved = false;
  QDate m_floatOfferedOn;
};
