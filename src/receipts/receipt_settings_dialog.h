#pragma once

#include <QDialog>

#include "operators/session.h"
#include "receipts/receipt_options.h"
#include "store/shop.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace receipts {

// "收款与小票设置" (`小票设置窗口`), opened from the options page: the payment window option,
// the receipt option and the printer, with a preview of a receipt as a picture.
class ReceiptSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  ReceiptSettingsDialog(store::Shop &shop, const operators::Session &session,
                        QWidget *parent = nullptr);

  // "保  存": checks the printer address and writes the settings; says how it went in the
  // window. False when nothing was stored.
  bool Save();
  // Redraws the preview from what the window shows.
  void ShowPreview();

 private:
  ReceiptSettings Shown() const;

  store::Shop &m_shop;
  const operators::Session &m_session;
  QCheckBox *m_paymentWindowBox;
  QCheckBox *m_printBox;
  QRadioButton *m_escPosRadio;
  QRadioButton *m_systemRadio;
  QLineEdit *m_addressBox;
  QComboBox *m_widthBox;
  QLineEdit *m_shopNameBox;
  QLineEdit *m_footerBox;
  QComboBox *m_systemPrinterBox;
  QComboBox *m_repliesBox;  // whether the network printer answers status requests
  QLabel *m_preview;
  QLabel *m_noteLabel;
};

}  // namespace receipts
