#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "app/counter_key_wiring.h"
#include "app/options_sections.h"
#include "app/database_choice.h"
#include "app/list_sorting.h"
#include "app/login_wall.h"
#include "app/startup_rules.h"
#include "app/summary_startup.h"
#include "app/waiting_sign.h"
#include "members/member_options.h"
#include "operators/accounts.h"
#include "payments/opening_float_dialog.h"
#include "promotions/promotion_notices.h"
#include "receipts/receipt_settings_dialog.h"
#include "store/backup.h"
#include "offline/offline_start.h"
#include "store/clock.h"
#include "store/offline_switch.h"
#include "store/schema.h"
#include "store/till_name.h"
#include "store/till_registry.h"
#include "store/unique_indexes.h"
#include "store/value_text.h"

namespace {

const QString WindowTitle = QStringLiteral("Kassimo-PC端业余单机版收银系统");

// The notice page's address: the setting in config.ini, or the environment when set there.
QString NoticeAddress(const QString &configPath) {
  if (qEnvironmentVariableIsSet("KASSIMO_NOTICE_URL")) {
    return qEnvironmentVariable("KASSIMO_NOTICE_URL");
  }
  return store::ReadIni(configPath, store::RunSection, QStringLiteral("公告地址"));
}

// The product page of the update message and of the ribbon's link; read when needed, so an
// address changed in config.ini counts at once.
QUrl ProductPage(const QString &configPath) {
  return app::ProductPageUrl(
      store::ReadIni(configPath, store::RunSection, QStringLiteral("官网地址")));
}

}  // namespace

MainWindow::MainWindow(const QString &runDirectory, QWidget *parent)
    : QMainWindow(parent), m_runDirectory(runDirectory) {
  setWindowTitle(WindowTitle);
  auto *central = new QWidget(this);
  central->setObjectName(QStringLiteral("主窗口"));
  setCentralWidget(central);
  ui::BuildMainForm(central, m_form);
  m_form.breadcrumbLabel->raise();
  setMinimumSize(app::MinimumWindowWidth, app::MinimumWindowHeight);
  resize(963, 699);
  ConnectFunctionButtons();
  app::ConnectListSorting(m_form);
  connect(m_form.contentPages, &QTabWidget::currentChanged, this, &MainWindow::OnPageChanged);
  StartUp();
}

MainWindow::~MainWindow() {
  if (!m_endRequested) SaveOnExit();
  m_form.lazyPages->Stop();
  // Panels hold references into the shop; they go first.
  m_panels = app::Panels();
}

void MainWindow::OpenProductPage() {
  const QUrl productPage = ProductPage(QDir(m_runDirectory).filePath(QStringLiteral("config.ini")));
  if (!productPage.isEmpty()) QDesktopServices::openUrl(productPage);
}

void MainWindow::SetStatus(const QString &text) { m_form.statusBar->setText(text); }

void MainWindow::StartUp() {
  // One program per run directory: a second one would sell into the same file.
  if (!LockRunDirectory()) {
    m_endRequested = true;
    return;
  }
  const QString configPath = QDir(m_runDirectory).filePath(QStringLiteral("config.ini"));
  // 1–3: the notice page and its two marked fields.
  const QString noticePage = app::FetchNoticePage(NoticeAddress(configPath));
  const QString updateFlag = app::TextBetween(noticePage, app::UpdateMarker, QStringLiteral("-"));
  const QString notice = app::TextBetween(noticePage, app::NoticeMarker, QStringLiteral("-"));
  // 4: an announced update sends the user to the product page and ends the program before
  // the database is touched.
  if (updateFlag == app::UpdateFlag) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("温馨提示"),
                    QStringLiteral("当前版本有更新请前往官网或联系客服下载最新版本\r\n"
                                   "客服联系方式请见官网“联系我们”页面\r\n"
                                   "\r\n"
                                   "即将前往官网"),
                    QMessageBox::Ok, this);
    box.exec();
    const QUrl productPage = ProductPage(configPath);
    if (!productPage.isEmpty()) QDesktopServices::openUrl(productPage);
    m_endRequested = true;
    return;
  }
  // 5: the notice as plain text.
  m_form.noticeLabel->setText(notice);
  // The link is offered only when there is a page to open.
  const QUrl productPage = ProductPage(configPath);
  m_form.productLink->setVisible(!productPage.isEmpty());
  m_form.productLink->setToolTip(productPage.toString());
  // 6: size and place from the screen.
  if (QScreen *screen = QGuiApplication::primaryScreen()) {
    const QRect place = app::StartWindowGeometry(screen->size());
    resize(place.size());
    move(app::StartWindowGeometry(screen->size()).topLeft());
  }
  // 7: first ribbon tab and the sale page.
  m_form.ribbonTabs->setCurrentIndex(0);
  m_form.contentPages->setCurrentIndex(ui::SalesPageIndex);
  // 9: every list has the row height of supplierList: a list view is made with it.
  // 10–11: lay out and paint before the database work.
  ArrangeWindow();
  QCoreApplication::processEvents();
  // 12: the database; a file that cannot be used ends the program untouched.
  if (!OpenDatabase()) {
    m_endRequested = true;
    return;
  }
  // Every rights check reads the accounts from the store; when one finds that this till must
  // sign in (accounts added elsewhere, this account switched off or locked), the login page
  // follows once the handler that asked has returned.
  m_session.AttachDatabase(m_db.get());
  m_session.OnLoginNeeded([this](const QString &reason) {
    QMetaObject::invokeMethod(
        this, [this, reason] { if (LoginNeeded()) ShowLoginPage(reason); }, Qt::QueuedConnection);
  });
  // 13: the start counter.
  const int starts = store::ReadInteger(m_shop->ReadConfig(store::RunSection,
                                                           QStringLiteral("正常启动次数"),
                                                           QStringLiteral("0")));
  m_shop->WriteConfig(store::RunSection, QStringLiteral("正常启动次数"),
                      store::IntegerText(starts + 1));
  m_shop->WriteConfig(store::RunSection, QStringLiteral("最后启动时间"),
                      store::DateTimeText(store::Now()));
  // 14–16: sale grid, memo board, next sale number. A file that opened but fails here (a
  // damaged page, a failing disk) must not end the program without a word.
  try {
    CreatePanels();
    m_panels.sales->SetUpSaleGrid();
    m_panels.memo->PrepareMemoBoard();
    m_panels.sales->ShowNextSaleNumber();
    // A shop with accounts starts on the login page; one without never sees it.
    m_session.SetAccountsExist(operators::AnyAccount(*m_db));
    m_form.changeShiftButton->setVisible(m_session.AccountsExist());
    if (m_session.AccountsExist()) ShowLoginPage();
    m_emptyPages.Remember(m_form);
    if (m_panels.offline) {
      m_offlineStartText = m_panels.offline->Start();
      if (!m_startedOffline.isEmpty()) {
        m_offlineStartText = QStringLiteral("提示：连不上数据库服务器（%1），本机离线销售中，服务器恢复后自动上传。%2")
                                 .arg(m_startedOffline, m_offlineStartText);
      }
    }
  } catch (const store::DbError &e) {
    EndOnDatabaseFailure(e.message());
    return;
  }
  // 17–18.
  m_startupText = QStringLiteral("程序启动完成。数据库：") + m_db->Describe();
  // The charts and reports read the summaries: a shop whose summaries do not cover all its
  // documents gets them made afresh before the first page is used.
  QString summaryError;
  {
    // Rebuilding a large shop may take one statement beyond the counter's limit.
    store::LongStatements longWork(*m_db);
    // Offline there is nothing to rebuild them from: the documents are on the server.
    if (m_startedOffline.isEmpty()) summaryError = app::RebuildSummariesIfNeeded(*m_db, this);
  }
  if (!summaryError.isEmpty()) m_startupText = summaryError;
  // A shop that already holds two documents under one number still opens; the owner is told
  // why the database cannot refuse the next duplicate by itself.
  if (summaryError.isEmpty()) {
    try {
      const QString duplicates =
          store::DuplicateNumbersNotice(*m_db, store::Now().date().year());
      if (!duplicates.isEmpty()) m_startupText = duplicates;
    } catch (const store::DbError &) {
    }
  }
  // A time-out mistyped in config.ini is said once, at start-up, with the value used instead.
  if (!m_limitNotices.isEmpty()) {
    m_startupText = m_limitNotices.join(QLatin1Char(' ')) + QLatin1Char(' ') + m_startupText;
  }
  // A queue that cannot be used, or sales an earlier run took offline.
  if (!m_offlineStartText.isEmpty()) m_startupText = m_offlineStartText + QLatin1Char(' ') + m_startupText;
  // A counter scale that is set up but does not answer is said at once: the cashier types
  // weights until it does.
  if (const QString scaleProblem = m_panels.sales->OpenCounterScale(); !scaleProblem.isEmpty()) {
    m_startupText = scaleProblem + QLatin1Char(' ') + m_startupText;
  }
  // So is a customer display that is set up but cannot be opened: the counter sells on.
  if (const QString displayProblem = m_panels.display->Open(); !displayProblem.isEmpty()) {
    m_startupText = displayProblem + QLatin1Char(' ') + m_startupText;
  }
  // The owner hears of goods below their lower level first thing.
  if (const QString low = m_panels.reorder->LowStockNoticeForOwner(); !low.isEmpty()) {
    m_startupText = low + QLatin1Char(' ') + m_startupText;
  }
  SetStatus(m_startupText);
  if (m_form.contentPages->currentIndex() == ui::SalesPageIndex)
    m_form.sales.barcodeBox->setFocus();
}

bool MainWindow::LockRunDirectory() {
  m_lock = std::make_unique<QLockFile>(QDir(m_runDirectory).filePath(QStringLiteral(".kassimo.lock")));
  m_lock->setStaleLockTime(0);
  if (m_lock->tryLock(0)) return true;
  QMessageBox box(QMessageBox::Information, WindowTitle,
                  QStringLiteral("收银程序已经在运行（数据目录：%1）。\n请使用已打开的窗口。")
                      .arg(QDir::toNativeSeparators(m_runDirectory)),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("已在运行"));
  box.exec();
  m_lock.reset();
  return false;
}

namespace {
std::unique_ptr<store::Database> OpenShopDatabase(const QString &path, QString *reason) {
  auto db = store::Database::Open(path, reason);
  if (!db) return db;
  try {
    store::CreateTables(*db, store::Now().date().year());
  } catch (const store::DbError &e) {
    *reason = e.message();
    return nullptr;
  }
  return db;
}
}  // namespace

// A damaged file can be replaced by the newest sound backup, with the user's consent; the
// damaged file is kept aside, never deleted.
bool MainWindow::OfferBackupRestore(const QString &path, const QString &reason) {
  const QString backup = store::NewestGoodBackup(m_runDirectory);
  if (backup.isEmpty()) return false;
  QMessageBox box(QMessageBox::Question, WindowTitle,
                  QStringLiteral("无法使用数据库文件：\n%1\n\n原因：%2\n\n"
                                 "是否用最近的备份 %3 恢复？当前文件会被保留，改名后放在原目录。")
                      .arg(QDir::toNativeSeparators(path), reason, QFileInfo(backup).fileName()),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName(QStringLiteral("恢复备份"));
  box.setDefaultButton(QMessageBox::No);
  if (box.exec() != QMessageBox::Yes) return false;
  QString keptAside;
  return store::RestoreBackup(m_runDirectory, backup, &keptAside).isEmpty();
}

namespace {
// A shop on a server: every problem ends the program before anything is written.
std::unique_ptr<store::Database> OpenServerShop(const QString &uri,
                                               const store::ServerLimits &limits, QString *reason) {
  auto db = store::Database::Connect(uri, reason, limits);
  if (!db) return db;
  try {
    *reason = store::ForeignDatabaseProblem(*db);
    if (!reason->isEmpty()) return nullptr;
    store::CreateTables(*db, store::Now().date().year());
  } catch (const store::DbError &e) {
    *reason = e.message();
    return nullptr;
  }
  return db;
}
}  // namespace

QString MainWindow::DatabasePath() const {
  return QDir(m_runDirectory).filePath(QStringLiteral("data1.mdb"));
}

void MainWindow::ShowDatabaseFailure(const QString &reason, const QString &consequence) {
  QMessageBox box(QMessageBox::Critical, WindowTitle,
                  QStringLiteral("无法使用数据库文件：\n%1\n\n原因：%2\n\n%3")
                      .arg(QDir::toNativeSeparators(DatabasePath()), reason, consequence),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("数据库错误"));
  box.exec();
}

bool MainWindow::OpenDatabase() {
  const QString server = app::ChooseDatabase(m_runDirectory);
  if (!server.isEmpty()) {
    QString reason;
    const store::ServerLimits limits = store::ReadServerLimits(
        QDir(m_runDirectory).filePath(QStringLiteral("config.ini")), &m_limitNotices);
    std::unique_ptr<store::Database> connection = OpenServerShop(server, limits, &reason);
    // The till may sell on from its copy while the server is away, and may start so.
    if (connection) m_db = std::make_unique<store::OfflineSwitch>(std::move(connection));
    int offlineTill = 0;
    QString offlineProblem;
    if (!m_db) {
      m_db = offline::StartWithoutServer(m_runDirectory, server, &offlineTill, &offlineProblem);
      if (m_db) m_startedOffline = reason;
    }
    if (!m_db) {
      const QString offlineNote = offlineProblem.isEmpty()
                                      ? QString()
                                      : QStringLiteral("\n（不能离线销售：%1。）").arg(offlineProblem);
      QMessageBox box(QMessageBox::Critical, WindowTitle,
                      QStringLiteral("无法使用数据库：\n%1%2\n\n程序将退出，数据库未作任何改动。")
                          .arg(reason, offlineNote),
                      QMessageBox::Ok, this);
      box.setObjectName(QStringLiteral("数据库错误"));
      box.exec();
      return false;
    }
    app::ShowWaitsOn(*m_db, m_form.statusBar);
    m_shop = std::make_unique<store::Shop>(store::Shop{*m_db, m_runDirectory});
    // Offline, the number it holds on the server is the one it was given there before.
    if (!m_startedOffline.isEmpty()) {
      m_shop->tillId = offlineTill;
    } else if (!TakeTillId()) {
      return false;
    }
    TakeOverOldSettings();
    StartDailyBackup();
    return true;
  }
  const QString path = DatabasePath();
  QString reason;
  m_db = OpenShopDatabase(path, &reason);
  if (!m_db && OfferBackupRestore(path, reason)) m_db = OpenShopDatabase(path, &reason);
  if (!m_db) {
    ShowDatabaseFailure(reason, QStringLiteral("程序将退出，该文件未作任何改动。"));
    return false;
  }
  m_shop = std::make_unique<store::Shop>(store::Shop{*m_db, m_runDirectory});
  if (!TakeTillId()) return false;
  TakeOverOldSettings();
  StartDailyBackup();
  return true;
}

// A till on a server needs an id no other till holds before it writes anything: two tills
// under one id would write the same summary rows. A clash ends the program untouched, with
// how to set the id.
bool MainWindow::TakeTillId() {
  QString refusal;
  try {
    refusal = store::RegisterTill(*m_shop, store::ReadTillName(*m_shop));
  } catch (const store::DbError &e) {
    refusal = e.message();
  }
  if (refusal.isEmpty()) return true;
  QMessageBox box(QMessageBox::Critical, WindowTitle,
                  QStringLiteral("无法使用数据库：\n%1\n\n程序将退出。").arg(refusal),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("收银台编号冲突"));
  box.exec();
  m_shop.reset();
  m_db.reset();
  return false;
}

// Settings an older version kept in this till's config.ini become the shop's as part of
// opening it, before the daily copy watches for the day's first change: a shop's first start
// is not a change of its data. A failure here is met again, and reported, by the member
// options page as start-up creates it.
void MainWindow::TakeOverOldSettings() {
  try {
    members::TakeOverMemberOptionsFromConfig(*m_shop);
  } catch (const store::DbError &) {
  }
}

// A failed copy is told on the status bar after the write's own message; the sale, purchase
// or other write went on regardless.
void MainWindow::StartDailyBackup() {
  m_dailyBackup = std::make_unique<app::DailyBackup>(*m_db, m_runDirectory);
  connect(m_dailyBackup.get(), &app::DailyBackup::Started, this, [this] {
    m_form.backupIndicator->setVisible(true);
    PlaceStatusRow();
  });
  connect(m_dailyBackup.get(), &app::DailyBackup::Finished, this, [this](const QString &failure) {
    m_form.backupIndicator->setVisible(false);
    PlaceStatusRow();
    if (failure.isEmpty()) return;
    SetStatus(QStringLiteral("错误：今天的数据备份没有完成（%1）。收银等操作照常保存，不受影响；"
                             "请检查备份设置，或联系管理员。")
                  .arg(failure));
  });
}

// The file opened but start-up could not read it. The connection is closed first, so a
// restored backup replaces a file nobody holds; the program then ends either way, and the
// next start runs on whatever the file now is.
void MainWindow::EndOnDatabaseFailure(const QString &reason) {
  // A server's data is restored by its owner, never from a till's own backup files.
  const bool ownFile = m_db->Kind() == store::Database::Engine::Sqlite;
  m_session.AttachDatabase(nullptr);
  m_form.lazyPages->Stop();
  m_panels = app::Panels();
  m_shop.reset();
  m_dailyBackup.reset();
  m_db.reset();
  m_endRequested = true;
  if (ownFile && OfferBackupRestore(DatabasePath(), reason)) {
    QMessageBox box(QMessageBox::Information, WindowTitle,
                    QStringLiteral("已用备份恢复数据库文件：\n%1\n\n请重新启动程序。")
                        .arg(QDir::toNativeSeparators(DatabasePath())),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("备份已恢复"));
    box.exec();
    return;
  }
  ShowDatabaseFailure(reason, QStringLiteral("程序将退出。"));
}

void MainWindow::CreatePanels() {
  store::Shop &shop = *m_shop;
  m_panels.counter = std::make_unique<members::CounterPanel>(m_form, shop, m_session);
  m_panels.sales = std::make_unique<sales::SalesPanel>(m_form, shop, m_session,
                                                        *m_panels.counter);
  if (auto *offlineSwitch = dynamic_cast<store::OfflineSwitch *>(m_db.get())) {
    m_panels.offline = std::make_unique<offline::OfflinePanel>(
        m_form, shop, m_session, *offlineSwitch, *m_panels.sales,
        [uri = m_db->Path(), config = m_shop->ConfigPath()](QString *reason) {
          QStringList notices;
          return OpenServerShop(uri, store::ReadServerLimits(config, &notices), reason);
        });
    connect(m_panels.offline.get(), &offline::OfflinePanel::BannerChanged, this,
            &MainWindow::PlaceStatusRow);
  }
  // The counter's keys, for every panel below to bind its own action to.
  m_panels.counterKeys = std::make_unique<sales::CounterKeyPanel>(m_form);
  m_panels.held = std::make_unique<held::HeldPanel>(m_form, shop, m_session, *m_panels.sales,
                                                    *m_panels.counter);
  // The options panel holds the barcode library the goods form fills from, whether or not its
  // page was opened; it wires its page itself once built.
  m_panels.options = std::make_unique<app::OptionsPanel>(m_form, shop, m_session);
  // A restored backup changes the next sale number and the memos on the board.
  connect(m_panels.options.get(), &app::OptionsPanel::DataRestored, this, [this] {
    m_panels.sales->ShowNextSaleNumber();
    m_panels.memo->PrepareMemoBoard();
  });
  // Every other page's panels are made once their page is built.
  WireOnFirstShow(ui::SupplierPageIndex, [this] {
    m_panels.suppliers = std::make_unique<masterdata::SupplierPanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::PurchasePageIndex, [this] {
    m_panels.purchase = std::make_unique<purchasing::PurchasePanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::GoodsPageIndex, [this] {
    m_panels.goods = std::make_unique<masterdata::GoodsPanel>(m_form, *m_shop, m_session);
    m_panels.goods->SetLibraryLookup([this](const QString &barcode) {
      ui::GoodsPage &g = m_form.goods;
      return m_panels.options->FillEmptyInputsFromLibrary(barcode, g.goodsNameBox, g.unitBox,
                                                          g.specificationBox, g.makerBox);
    });
    m_panels.goodsImport = std::make_unique<imports::ImportPanel>(
        m_form, *m_shop, m_session, m_panels.options->Library());
    // Imported goods join the list on the page the import was started from.
    connect(m_panels.goodsImport.get(), &imports::ImportPanel::GoodsImported, this, [this] {
      m_form.goods.goodsList->Clear();
      m_panels.goods->LoadGoodsCatalogue(m_form.goods.goodsList);
    });
  });
  WireOnFirstShow(ui::InventoryPageIndex, [this] {
    m_panels.inventory = std::make_unique<reports::InventoryPanel>(m_form, *m_shop, m_session);
    m_panels.stockTake = std::make_unique<stocktake::StockTakePanel>(m_form, *m_shop, m_session);
    connect(m_panels.stockTake.get(), &stocktake::StockTakePanel::StockChanged,
            m_panels.inventory.get(), &reports::InventoryPanel::ShowCategory);
  });
  // The goods list and the stock, the goods page's and the purchase page's labels: each
  // button is wired with its page.
  m_panels.listExports = std::make_unique<reports::ListExportPanel>(m_form, shop, m_session);
  m_panels.labels = std::make_unique<labels::LabelPanel>(m_form, shop, m_session);
  WireOnFirstShow(ui::BarChartPageIndex, [this] {
    m_panels.barChart = std::make_unique<charts::BarChartPanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::DocumentPageIndex, [this] {
    m_panels.documents = std::make_unique<reports::DocumentPanel>(m_form, *m_shop, m_session);
    connect(m_panels.documents.get(), &reports::DocumentPanel::ReprintRequested,
            m_panels.receipts.get(), &receipts::ReceiptPrintPanel::ReprintSale);
    // Returns open from the sale page's button and from a listed sale.
    connect(m_panels.documents.get(), &reports::DocumentPanel::ReturnRequested,
            m_panels.returns.get(), &returns::ReturnPanel::OpenReturnWindow);
  });
  WireOnFirstShow(ui::ReportPageIndex, [this] {
    m_panels.reports = std::make_unique<reports::ReportPanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::OptionsPageIndex, [this] {
    store::Shop &shop = *m_shop;
    m_form.options.databaseLabel->setText(QStringLiteral("本机使用的数据库：") + m_db->Describe());
    m_panels.accounts = std::make_unique<operators::AccountsPanel>(m_form, shop, m_session);
    connect(m_panels.accounts.get(), &operators::AccountsPanel::FirstAccountAdded, this,
            [this] { m_form.changeShiftButton->setVisible(true); });
    m_panels.memberOptions =
        std::make_unique<members::MemberOptionsPanel>(m_form, shop, m_session);
    m_panels.scaleOptions = std::make_unique<scale::ScaleOptionsPanel>(m_form, shop, m_session);
    connect(m_panels.scaleOptions.get(), &scale::ScaleOptionsPanel::CounterScaleSettingsSaved,
            this, [this] {
              const QString problem = m_panels.sales->OpenCounterScale();
              if (!problem.isEmpty()) SetStatus(problem);
            });
    m_panels.displaySettings = std::make_unique<display::DisplaySettingsPanel>(
        m_form.options.page, shop, m_session, m_form.statusBar, *m_panels.display);
    m_panels.discountSettings = std::make_unique<discounts::DiscountSettingsPanel>(
        m_form.options.page, shop, m_session, m_form.statusBar);
    // Only a till on a server has a server to be away from.
    if (m_panels.offline) {
      m_panels.offlineSettings = std::make_unique<offline::OfflineSettingsPanel>(
          m_form.options.page, shop, m_session, m_form.statusBar);
    }
    connect(m_form.options.receiptSettingsButton, &QPushButton::clicked, this, [this] {
      receipts::ReceiptSettingsDialog settings(*m_shop, m_session, this);
      settings.exec();
    });
    app::PlaceSettingsGroups(m_form);
  });
  WireOnFirstShow(ui::SplitPageIndex, [this] {
    m_panels.split = std::make_unique<split::SplitPanel>(m_form, *m_shop, m_session);
    m_panels.split->SetGoodsPanel(&Goods());
  });
  WireOnFirstShow(ui::PieChartPageIndex, [this] {
    m_panels.pieChart = std::make_unique<charts::PieChartPanel>(m_form, *m_shop, m_session);
  });
  // The memo board's records are read at start-up; the panel wires its page itself.
  m_panels.memo = std::make_unique<memo::MemoPanel>(m_form, shop, m_session);
  WireOnFirstShow(ui::AdjustPageIndex, [this] {
    m_panels.adjust = std::make_unique<pricing::AdjustPanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::PricingPageIndex, [this] {
    m_panels.unpriced = std::make_unique<pricing::UnpricedPanel>(m_form, *m_shop, m_session);
  });
  WireOnFirstShow(ui::LoginPageIndex, [this] {
    m_panels.login = std::make_unique<operators::LoginPanel>(m_form, *m_shop, m_session);
    connect(m_panels.login.get(), &operators::LoginPanel::SignedIn, this,
            &MainWindow::ShowSignedIn);
    connect(m_panels.login.get(), &operators::LoginPanel::QuitRequested, this, &MainWindow::close);
  });
  WireOnFirstShow(ui::MemberPageIndex, [this] {
    m_panels.members = std::make_unique<members::MemberPanel>(m_form, *m_shop, m_session);
  });
  ConnectPromotions();
  ConnectPaymentsAndReceipts();
  m_panels.shifts = std::make_unique<shifts::ShiftPanel>(
      m_form, *m_shop, m_session,
      [this](const QString &title, const store::Rows &rows) {
        m_panels.receipts->PrintRows(title, rows);
      });
  m_panels.display = std::make_unique<display::CustomerDisplayPanel>(m_form, shop, *m_panels.sales);
  app::BindCounterKeys(*m_panels.counterKeys, m_form, m_panels);
}

operators::LoginPanel &MainWindow::Login() {
  m_form.lazyPages->Ensure(ui::LoginPageIndex);
  return *m_panels.login;
}

masterdata::GoodsPanel &MainWindow::Goods() {
  m_form.lazyPages->Ensure(ui::GoodsPageIndex);
  return *m_panels.goods;
}

void MainWindow::ConnectPromotions() {
  m_panels.promotions =
      std::make_unique<promotions::PromotionPanel>(m_form, *m_shop, m_session);
  // The panel wires its page itself; the page's look is taken after that.
  WireOnFirstShow(ui::PromotionPageIndex, [] {});
  sales::SaleGridView &grid = m_panels.sales->Grid();
  grid.SetPricing(&m_panels.promotions->Pricing());
  // Promotions starting or ending under an open sale price it again, and the cashier sees why.
  connect(m_panels.promotions.get(), &promotions::PromotionPanel::PricingRefreshed, this,
          [this] {
            sales::SaleGridView &grid = m_panels.sales->Grid();
            if (grid.LineCount() > 0 && grid.RepriceLines()) {
              SetStatus(promotions::PricesChangedOnGrid);
            }
          });
}

// Receipts print after a sale is stored and on "重打小票"; the cash-up and the printer
// settings open in their own windows.
void MainWindow::ConnectPaymentsAndReceipts() {
  m_panels.receipts = std::make_unique<receipts::ReceiptPrintPanel>(m_form, *m_shop, m_session);
  receipts::ReceiptPrintPanel *printer = m_panels.receipts.get();
  connect(m_panels.sales.get(), &sales::SalesPanel::SaleStored, printer,
          &receipts::ReceiptPrintPanel::PrintStoredSale);
  m_panels.returns = std::make_unique<returns::ReturnPanel>(m_form, *m_shop, m_session);
  // Low stock, purchase suggestions and orders, returns to suppliers: from the stock page.
  m_panels.reorder = std::make_unique<reorder::ReorderPanel>(m_form, *m_shop, m_session);
  connect(m_panels.reorder.get(), &reorder::ReorderPanel::OrderToTakeIn, this,
          [this](const QString &supplier, const QList<purchasing::PurchaseLine> &lines,
                 const QString &orderNumber) {
            m_form.purchaseButton->click();
            // The purchase page opens with its panel, unless the click was refused.
            if (!m_panels.purchase) return;
            m_panels.purchase->FillLines(supplier, lines,
                                         reorder::MarkOrderTakenIn(orderNumber, store::Now()));
            SetStatus(QStringLiteral("提示：已按采购单%1填好进货单，核对后按“确  定”入库。").arg(orderNumber));
          });
  connect(m_panels.sales.get(), &sales::SalesPanel::SaleStored, this,
          [this](const QString &, const sales::Sale &sale) {
            QList<reorder::GoodsKey> sold;
            for (const sales::SoldLine &line : sale.lines) sold.append({line.barcode, line.name});
            const QString low = m_panels.reorder->LowStockNoticeAfterSale(sold);
            if (!low.isEmpty()) SetStatus(m_form.statusBar->text() + QLatin1Char(' ') + low);
          });
}

void MainWindow::OnPageChanged(int page) {
  // The second wall behind the shut tabs: whatever switched the page, nobody gets past the
  // login page without signing in.
  if (page != ui::LoginPageIndex && m_shop && LoginNeeded()) {
    ShowLoginPage();
    return;
  }
  const bool salesPage = page == ui::SalesPageIndex;
  m_form.sales.lookUpButton->setDefault(salesPage);
  if (salesPage) m_form.sales.barcodeBox->setFocus();
}

bool MainWindow::LoginNeeded() const {
  return m_session.AccountsExist() && !m_session.SignedIn();
}

void MainWindow::ShowLoginPage(const QString &message) {
  app::ShutPagesBehindLogin(m_form, true);
  m_form.changeShiftButton->setVisible(true);
  Login().ShowLoginPage(message);
  ArrangePage();
}

void MainWindow::ShowSignedIn(const QString &account) {
  app::ShutPagesBehindLogin(m_form, false);
  m_form.contentPages->setCurrentIndex(ui::SalesPageIndex);
  SetStatus(m_startupText + QStringLiteral("　当前操作员：") + account);
  if (const QString low = m_panels.reorder->LowStockNoticeForOwner(); !low.isEmpty()) {
    SetStatus(low + QStringLiteral("　当前操作员：") + account);
  }
  ArrangePage();
  m_form.sales.barcodeBox->setFocus();
  m_panels.shifts->ShiftBegins(account);
  OfferOpeningFloat();
}

void MainWindow::OfferOpeningFloat() {
  const QDate today = store::Now().date();
  const QString till = store::ReadTillName(*m_shop);
  if (m_floatOfferedOn == today || !payments::OpeningFloatDialog::Wanted(*m_shop, m_session, till)) {
    return;
  }
  m_floatOfferedOn = today;
  // Beside the sales page, not in its way: the cashier may sell first and count later.
  auto *offer = new payments::OpeningFloatDialog(*m_shop, m_session, till, this);
  offer->setAttribute(Qt::WA_DeleteOnClose);
  offer->show();
}
