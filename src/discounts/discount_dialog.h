#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace discounts {

// The window a cashier gives a discount in: a rate in either form ("9折" or "10%", the other
// form said beside it as it is typed) or a new unit price / an amount off, and the reason from
// the short list. It only collects what was typed; the counter checks and applies it.
class DiscountDialog : public QDialog {
  Q_OBJECT
 public:
  // onLine: a line's discount (else the whole sale's); what: the line or the sale and its
  // amount before the discount, in thousandths; hasOne: a discount stands (it may be removed).
  DiscountDialog(bool onLine, const QString &what, qint64 amount, bool hasOne,
                 QWidget *parent = nullptr);

  bool ByRate() const;
  QString Typed() const;
  QString Reason() const;
  // The cashier asked to take the discount off.
  bool RemoveAsked() const { return m_remove; }

 private:
  void ShowMeaning();

  bool m_onLine;
  qint64 m_amount;
  bool m_remove = false;
  QRadioButton *m_rateRadio;
  QRadioButton *m_moneyRadio;
  QLineEdit *m_termsBox;
  QLabel *m_meaningLabel;
  QComboBox *m_reasonBox;
  QPushButton *m_okButton;
  QPushButton *m_removeButton;
  QPushButton *m_cancelButton;
};

}  // namespace discounts
