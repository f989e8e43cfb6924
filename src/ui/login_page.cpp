/*
 * Builds the login form and stores its controls in LoginPage. It checks no account and connects no
 * signal; the caller fills the account list, handles the buttons and writes results into the
 * message label. Rows are centred on x = 376 of the panel.
 */
#include "ui/login_page.h"

#include "ui/controls.h"

namespace ui {

void BuildLoginPage(QWidget *page, LoginPage &p) {
  p.page = page;
  p.loginPanel = MakeBox(page, QStringLiteral("登陆图片框"), 16, 31, 753, 472);
  QWidget *box = p.loginPanel;
  QLabel *title =
      MakeLabel(box, QStringLiteral("登陆标题"), QStringLiteral("操作员登陆"), 240, 92, 272, 40);
  // font() gives read-only access, so a copy is changed and set back. The size is in pixels
  // because the label's height is too.
  QFont titleFont = title->font();
  titleFont.setPixelSize(22);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  MakeLabel(box, QStringLiteral("帐号标题"), QStringLiteral("帐  号："), 240, 150, 70, 26);
  p.accountBox = Make<QComboBox>(box, QStringLiteral("组合框10"), 310, 150, 200, 26);
  // Lets an account be typed that is not in the list.
  p.accountBox->setEditable(true);
  MakeLabel(box, QStringLiteral("密码标题"), QStringLiteral("密  码："), 240, 190, 70, 26);
  p.passwordBox = Make<QLineEdit>(box, QStringLiteral("编辑框11"), 310, 190, 200, 26);
  p.passwordBox->setEchoMode(QLineEdit::Password);
  p.rememberAccountBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框13"),
                                               QStringLiteral("记住帐号"), 310, 226, 96, 24);
  p.rememberPasswordBox = MakeButton<QCheckBox>(box, QStringLiteral("选择框11"),
                                                QStringLiteral("记住密码"), 414, 226, 96, 24);
  p.rememberPasswordBox->setChecked(false);
  // Disabled as well as unticked, so the user can't switch it on; the tooltip gives the reason.
  p.rememberPasswordBox->setEnabled(false);
  p.rememberPasswordBox->setToolTip(
      QStringLiteral("为了安全，程序不保存密码，每次登陆都需要输入。"));
  // Login and exit together span the input width: 310 to 404 and 416 to 510.
  p.loginButton = MakeButton<QPushButton>(box, QStringLiteral("登陆按钮"), QStringLiteral("登  陆"),
                                          310, 262, 94, 30);
  p.exitButton = MakeButton<QPushButton>(box, QStringLiteral("退出按钮"), QStringLiteral("退  出"),
                                         416, 262, 94, 30);
  p.registerButton = MakeButton<QPushButton>(box, QStringLiteral("注册帐号按钮"),
                                             QStringLiteral("注册帐号"), 240, 310, 84, 26);
  p.findPasswordButton = MakeButton<QPushButton>(box, QStringLiteral("找回密码按钮"),
                                                 QStringLiteral("找回密码"), 334, 310, 84, 26);
  p.termsButton = MakeButton<QPushButton>(box, QStringLiteral("声明条款按钮"),
                                          QStringLiteral("声明条款"), 428, 310, 84, 26);
  p.messageLabel = MakeLabel(box, QStringLiteral("登陆提示"), QString(), 160, 350, 432, 48);
  // Aligned to the top, so a one-line message stays next to the buttons and a longer one wraps
  // downwards.
  p.messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  p.messageLabel->setWordWrap(true);
  // Red is set once here, so hints written to this label appear in red too unless the caller
  // changes the colour.
  SetTextColour(p.messageLabel, QColor(200, 0, 0));
}

}  // namespace ui
