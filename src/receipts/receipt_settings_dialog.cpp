/*
 * Builds the till's payment and receipt settings window at fixed positions, fills it from the
 * stored settings and writes them back on request. Shown is the one way from the widgets to a
 * ReceiptSettings, used by both the preview and Save, so the preview follows values that are not
 * saved yet. Save checks the operator's right, then the address, then writes, and reports each
 * outcome in the note label.
 */
#include "receipts/receipt_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "payments/payment_options.h"
#include "receipts/printer_address.h"
#include "receipts/receipt_layout.h"
#include "receipts/receipt_picture_view.h"
#include "ui/controls.h"

namespace receipts {

// Shop and session are kept as references and must outlive the dialog. The widgets are filled
// before their change signals are connected, so loading causes no redraws; the single ShowPreview
// at the end draws the first picture.
ReceiptSettingsDialog::ReceiptSettingsDialog(store::Shop &shop, const operators::Session &session,
                                             QWidget *parent)
    : QDialog(parent), m_shop(shop), m_session(session) {
  setObjectName(QStringLiteral("小票设置窗口"));
  setWindowTitle(QStringLiteral("收款与小票设置"));
  setFixedSize(700, 470);
  m_paymentWindowBox = ui::MakeButton<QCheckBox>(
      this, QStringLiteral("收款找零选择框"),
      QStringLiteral("结算时收款找零（结算时打开收款窗口，选择收款方式、输入实收）"), 16, 12, 400,
      26);
  m_printBox = ui::MakeButton<QCheckBox>(this, QStringLiteral("打印小票选择框"),
                                         QStringLiteral("打印小票（每单结算后打印）"), 16, 44, 400,
                                         26);
  auto *printer = ui::MakeGroup(this, QStringLiteral("小票打印机框"), QStringLiteral("小票打印机"),
                                16, 80, 400, 300);
  m_escPosRadio = ui::MakeButton<QRadioButton>(printer, QStringLiteral("热敏打印机单选"),
                                               QStringLiteral("热敏小票机（ESC/POS）"), 12, 26,
                                               240, 24);
  ui::MakeLabel(printer, QStringLiteral("打印机地址标题"), QStringLiteral("设备或地址："), 32, 56,
                96, 26);
  m_addressBox = ui::Make<QLineEdit>(printer, QStringLiteral("打印机地址框"), 128, 56, 256, 26);
  m_addressBox->setPlaceholderText(QStringLiteral("/dev/usb/lp0 或 192.168.1.50:9100"));
  m_systemRadio = ui::MakeButton<QRadioButton>(printer, QStringLiteral("系统打印机单选"),
                                               QStringLiteral("系统打印机"), 12, 92, 240, 24);
  ui::MakeLabel(printer, QStringLiteral("系统打印机标题"), QStringLiteral("打印机："), 32, 122,
                96, 26);
  m_systemPrinterBox = ui::Make<QComboBox>(printer, QStringLiteral("系统打印机框"), 128, 122, 256,
                                           26);
  // Editable, so that a stored printer name the system does not list at the moment still shows and
  // is kept on the next save. A fixed list would ignore it in setCurrentText.
  m_systemPrinterBox->setEditable(true);
  m_systemPrinterBox->addItem(QString());  // the default printer
  m_systemPrinterBox->addItems(QPrinterInfo::availablePrinterNames());
  ui::MakeLabel(printer, QStringLiteral("小票纸宽标题"), QStringLiteral("纸宽："), 12, 164, 96, 26);
  m_widthBox = ui::Make<QComboBox>(printer, QStringLiteral("小票纸宽"), 128, 164, 120, 26);
  // The order matters: loading and Shown both take index 1 for 80 mm and index 0 for 58 mm.
  m_widthBox->addItems({QStringLiteral("58 mm"), QStringLiteral("80 mm")});
  ui::MakeLabel(printer, QStringLiteral("小票店名标题"), QStringLiteral("店名："), 12, 200, 96, 26);
  m_shopNameBox = ui::Make<QLineEdit>(printer, QStringLiteral("小票店名框"), 128, 200, 256, 26);
  m_shopNameBox->setMaxLength(40);
  ui::MakeLabel(printer, QStringLiteral("小票页脚标题"), QStringLiteral("页脚："), 12, 236, 96, 26);
  m_footerBox = ui::Make<QLineEdit>(printer, QStringLiteral("小票页脚框"), 128, 236, 256, 26);
  m_footerBox->setMaxLength(80);
  ui::MakeLabel(printer, QStringLiteral("打印机应答标题"), QStringLiteral("状态应答："), 12, 268,
                96, 26);
  m_repliesBox = ui::Make<QComboBox>(printer, QStringLiteral("打印机应答"), 128, 268, 256, 26);
  for (StatusReplies replies : StatusRepliesChoices()) {
    // The enum's number travels as item data, so loading and Shown find the choice by value and
    // the texts or their order can change freely.
    m_repliesBox->addItem(StatusRepliesText(replies), int(replies));
  }
  m_repliesBox->setToolTip(QStringLiteral(
      "网络打印机是否回答状态查询。自动：第一次打印时检测；不应答的打印机按连接和数据是否收完判断是否打印成功。"));

  ui::MakeLabel(this, QStringLiteral("小票预览标题"), QStringLiteral("小票预览："), 432, 12, 250,
                24);
  auto *scroll = ui::Make<QScrollArea>(this, QStringLiteral("小票预览区"), 432, 40, 252, 340);
  // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
  m_preview = new QLabel;
  m_preview->setObjectName(QStringLiteral("小票预览"));
  m_preview->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll->setWidget(m_preview);
  scroll->setWidgetResizable(true);
  scroll->setAlignment(Qt::AlignHCenter);

  m_noteLabel = ui::MakeLabel(this, QStringLiteral("小票设置提示"), QString(), 16, 388, 668, 40);
  m_noteLabel->setWordWrap(true);
  auto *save = ui::MakeButton<QPushButton>(this, QStringLiteral("小票设置保存"),
                                           QStringLiteral("保  存"), 472, 430, 100, 30);
  auto *close = ui::MakeButton<QPushButton>(this, QStringLiteral("小票设置关闭"),
                                            QStringLiteral("关闭"), 584, 430, 100, 30);
  // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text box would then
  // press one of them.
  save->setAutoDefault(false);
  close->setAutoDefault(false);

  const ReceiptSettings s = ReadReceiptSettings(m_shop);
  // This option is read and written through payments, apart from ReceiptSettings, so Shown does
  // not carry it.
  m_paymentWindowBox->setChecked(payments::PaymentWindowOn(m_shop));
  m_printBox->setChecked(s.printReceipts);
  (s.kind == PrinterKind::System ? m_systemRadio : m_escPosRadio)->setChecked(true);
  m_addressBox->setText(s.printerAddress);
  m_systemPrinterBox->setCurrentText(s.systemPrinter);
  // Any stored width other than 80 shows as 58 mm, and the next save writes 58.
  m_widthBox->setCurrentIndex(s.paperWidth == 80 ? 1 : 0);
  m_shopNameBox->setText(s.shopName);
  m_footerBox->setText(s.footer);
  m_repliesBox->setCurrentIndex(m_repliesBox->findData(int(s.statusReplies)));

  connect(save, &QPushButton::clicked, this, &ReceiptSettingsDialog::Save);
  // Closing accepts the dialog whether or not anything was saved, so its result code does not tell
  // if settings changed.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Width, shop name and footer redraw the preview; changes to the other fields do not.
  connect(m_widthBox, &QComboBox::currentIndexChanged, this, &ReceiptSettingsDialog::ShowPreview);
  connect(m_shopNameBox, &QLineEdit::textChanged, this, &ReceiptSettingsDialog::ShowPreview);
  connect(m_footerBox, &QLineEdit::textChanged, this, &ReceiptSettingsDialog::ShowPreview);
  ShowPreview();
}

// Reads the widgets without checking anything. Texts are trimmed, so an address of spaces only
// counts as empty in Save. The system radio alone decides the kind: if it is not checked, the
// result is EscPos.
ReceiptSettings ReceiptSettingsDialog::Shown() const {
  ReceiptSettings s;
  s.printReceipts = m_printBox->isChecked();
  s.kind = m_systemRadio->isChecked() ? PrinterKind::System : PrinterKind::EscPos;
  s.printerAddress = m_addressBox->text().trimmed();
  s.paperWidth = m_widthBox->currentIndex() == 1 ? 80 : 58;
  s.shopName = m_shopNameBox->text().trimmed();
  s.footer = m_footerBox->text().trimmed();
  s.systemPrinter = m_systemPrinterBox->currentText().trimmed();
  s.statusReplies = static_cast<StatusReplies>(m_repliesBox->currentData().toInt());
  return s;
}

void ReceiptSettingsDialog::ShowPreview() {
  const ReceiptSettings s = Shown();
  // The sample receipt is laid out with the unsaved settings. At 8 dots per millimetre, 58 mm
  // paper is 58 × 8 = 464 dots wide and 80 mm is 640; they are scaled down to 170 and 228 pixels
  // to fit the 252-pixel preview area, keeping their proportions.
  const QImage picture = ReceiptPicture(ReceiptLines(SampleReceipt(), s), s.paperWidth);
  // Shown at the width of the preview area, as the paper would look beside the window.
  m_preview->setPixmap(QPixmap::fromImage(
      picture.scaledToWidth(s.paperWidth == 80 ? 228 : 170, Qt::SmoothTransformation)));
}

bool ReceiptSettingsDialog::Save() {
  // Require gives an empty text when the operator has the right, otherwise the reason to show.
  if (const QString refused = m_session.Require(operators::Right::ChangeTillSettings);
      !refused.isEmpty()) {
    m_noteLabel->setText(refused);
    return false;
  }
  const ReceiptSettings s = Shown();
  // An address is checked whenever one is given, so a wrong one never waits in the file.
  if (s.kind == PrinterKind::EscPos && (s.printReceipts || !s.printerAddress.isEmpty())) {
    QString problem;
    if (!ParsePrinterAddress(s.printerAddress, &problem)) {
      m_noteLabel->setText(QStringLiteral("错误：") + problem);
      return false;
    }
  }
  // Another printer, or the same one set again, is found out afresh on its next print.
  if (!WriteReceiptSettings(m_shop, s) || !ForgetAnswering(m_shop) ||
      !payments::WritePaymentWindowOn(m_shop, m_paymentWindowBox->isChecked())) {
    // The writes run in order and stop at the first that fails; this one text covers all three.
    m_noteLabel->setText(QStringLiteral("错误：无法写入设置文件config.ini。"));
    return false;
  }
  m_noteLabel->setText(QStringLiteral("提示：收款与小票设置已保存。"));
  return true;
}

}  // namespace receipts
