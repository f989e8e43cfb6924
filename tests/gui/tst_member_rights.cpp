#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include "members/member_lookup.h"
#include "members/member_options.h"
#include "members/member_registration.h"
#include "members/stored_value.h"
#include "operators/accounts.h"
#include "operators/action_records.h"
#include "operators/password_hash.h"
#include "operators/rights.h"
#include "login_gui_helper.h"
#include "sales_gui_helper.h"
#include "store/clock.h"

using namespace sales_gui;

// The member page's handlers and the member settings, each as the owner, as a cashier and
// with nobody signed in: what a cashier may do is stored with the cashier's name; what they
// may not leaves every table as it was and says so.
class MemberRightsTest : public QObject {
  Q_OBJECT

  // The owner "boss" and the cashier "anna", and member M1 (PIN, 300 points, 50 元 stored);
  // the window restarted onto the login page.
  static void ShopWithAMember(GuiHarness &h) {
    h.Start();
    store::Database &db = h.Db();
    QCOMPARE(operators::AddAccount(db, "boss", "王", "boss1234", "boss1234", SaleMoment), QString());
    QCOMPARE(operators::AddAccount(db, "anna", "李", "anna1234", "anna1234", SaleMoment), QString());
    QCOMPARE(members::AddMember(db, {"M1", "王芳", "", "", "女", "普通会员", "135790"}, SaleMoment),
             QString());
    QCOMPARE(members::TopUp(db, {"M1", "50", "现金", "boss", SaleMoment}), QString());
    db.Exec("UPDATE \"会员表\" SET \"拥有积分\" = '300'");
    h.Restart();
  }

  static void LogIn(GuiHarness &h, const QString &name) {
    login_gui::LogIn(h, name, name + "1234");
    QCOMPARE(login_gui::Page(h), 0);
  }

  // The member page as whoever works; "nobody" is the owner's page with nobody signed in any
  // more, its controls used directly as any way past the login page would.
  static void ReachMemberPage(GuiHarness &h, const QString &who) {
    LogIn(h, who == "nobody" ? QStringLiteral("boss") : who);
    h.Find<QTabWidget>("高级选择夹1")->setCurrentIndex(2);
    h.Click("按钮11");
    QCOMPARE(h.Find<ui::ListView>("会员列表")->RowCount(), 1);
    if (who != "nobody") return;
    // The session ends under the owner's filled page, as any way past the login page would
    // find it ("交班" itself shuts and empties the page): the handlers' own checks must hold.
    h.Window().Panels().login->SignOut();
  }

  // A button pressed without the mouse: it may be on a page not shown.
  static void Press(GuiHarness &h, const QString &name) {
    h.Find<QAbstractButton>(name)->click();
    QCoreApplication::processEvents();
  }
  // An item of the member list's menu on the first member, and the answers to its questions.
  static void MenuItem(GuiHarness &h, const QString &item, const QStringList &inputs = {}) {
    h.ChooseMenuItem(item);
    for (const QString &input : inputs) h.AnswerInput(input);
    ui::ListView *list = h.Find<ui::ListView>("会员列表");
    emit list->RowRightClicked(0, list->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::processEvents();
  }

  static QString LastAction(GuiHarness &h, QString *operatorName) {
    const QList<operators::ActionRecord> records = operators::ListActionRecords(h.Db());
    if (records.isEmpty()) return {};
    *operatorName = records.last().operatorName;
    return records.last().action;
  }

 private slots:
  void initTestCase() { operators::UseCheapHashingForTesting(true); }
  void init() { store::PinClockForTesting(SaleMoment); }
  void cleanupTestCase() { store::PinClockForTesting(QDateTime()); }

  void memberWork_data() {
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("done");
    const struct {
      const char *work;
      bool cashier;  // open to a cashier
      const char *done;
    } works[] = {
        {"register", true, "提示：会员M2登记成功！"},
        {"top up", true, "提示：会员M1充值10元成功，储值余额60元。"},
        {"change details", true, "提示：会员M1的信息已修改。"},
        {"redeem points", false, "提示：会员M1已兑换100积分。"},
        {"switch off", false, "提示：会员卡已停用。"},
        {"change class", false, "提示：会员M1的信息已修改。"},
        {"reset PIN", false, "提示：会员M1的信息已修改。"},
        {"member rates", false, "提示：会员设置已保存。"},
    };
    for (const auto &w : works) {
      for (const char *who : {"boss", "anna", "nobody"}) {
        const bool allowed = QByteArray(who) == "boss" || (QByteArray(who) == "anna" && w.cashier);
        QTest::addRow("%s as %s", w.work, who)
            << QString::fromLatin1(w.work) << QString::fromLatin1(who) << allowed
            << QString::fromUtf8(w.done);
      }
    }
  }
  void memberWork() {
    QFETCH(QString, work);
    QFETCH(QString, who);
    QFETCH(bool, allowed);
    QFETCH(QString, done);
    GuiHarness h;
    ShopWithAMember(h);
    ReachMemberPage(h, who);
    const QStringList before = login_gui::Everything(h);
    if (work == "register") {
      h.Type("会员账号", "M2");
      h.Type("会员姓名", "赵敏");
      Press(h, "会员确定");
    } else if (work == "top up") {
      MenuItem(h, "充值", {"10", "现金"});
    } else if (work == "redeem points") {
      MenuItem(h, "积分兑换", {"100"});
    } else if (work == "switch off") {
      MenuItem(h, "停用");
    } else if (work == "member rates") {
      if (who != "nobody") h.Click("按钮10");
      h.Type("金卡会员折扣框", "80");
      Press(h, "会员选项保存");
    } else {
      MenuItem(h, "修改");
      if (work == "change details") h.Type("会员姓名", "王芳芳");
      if (work == "change class") h.Type("会员类别", "金卡会员");
      if (work == "reset PIN") h.Type("会员密码", "246802");
      Press(h, "会员确定");
    }
    h.ForgetAnswers();  // a refused handler asks nothing
    if (!allowed) {
      QCOMPARE(h.StatusText(), operators::NoRightMessage);
      QCOMPARE(login_gui::Everything(h), before);
      return;
    }
    QCOMPARE(h.StatusText(), done);
    QVERIFY(login_gui::Everything(h) != before);
    QString operatorName;
    const members::Member m1 = *members::MemberByCard(h.Db(), "M1");
    if (work == "register") {
      QCOMPARE(LastAction(h, &operatorName), members::RegistrationAction);
      QCOMPARE(operatorName, who);
    } else if (work == "top up") {
      const store::Rows records =
          h.Db().Query("SELECT \"类别\", \"操作员\" FROM \"2019会员流水\" ORDER BY rowid");
      QCOMPARE(records.last(), QStringList({"充值", who}));
    } else if (work == "change details") {
      QCOMPARE(m1.name, QStringLiteral("王芳芳"));
      QCOMPARE(m1.memberClass, QStringLiteral("普通会员"));
    } else if (work == "change class") {
      QCOMPARE(m1.memberClass, QStringLiteral("金卡会员"));
    } else if (work == "reset PIN") {
      QVERIFY(operators::PasswordMatches(m1.pinHash, "246802"));
      QCOMPARE(LastAction(h, &operatorName), members::PinResetAction);
      QCOMPARE(operatorName, who);
    } else if (work == "member rates") {
      QCOMPARE(members::ClassRatePercent(*h.Window().Shop(), "金卡会员"), 80);
    }
  }

  // The counter's member handlers need a signed-in operator too.
  void noMemberAtTheCounterWithNobodySignedIn() {
    GuiHarness h;
    ShopWithAMember(h);
    LogIn(h, "anna");
    login_gui::HandOver(h);
    h.Find<QAbstractButton>("单选框10")->click();
    h.Find<QLineEdit>("会员卡号框")->setText("M1");
    QTest::keyClick(h.Find<QLineEdit>("会员卡号框"), Qt::Key_Return);
    QCOMPARE(h.StatusText(), operators::NoRightMessage);
    QVERIFY(h.Find<QLabel>("会员信息标签")->text().isEmpty());
  }
};

QTEST_MAIN(MemberRightsTest)
#include "tst_member_rights.moc"
