#pragma once

#include <QDialog>
#include <QList>

#include "store/shop.h"
#include "writeoffs/write_off.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace writeoffs {

// The write-off window (`报损窗口`): goods by barcode, quantity, reason and note, one line each,
// then "确认报损" stores them as one document and takes them out of stock. Opened only for
// whoever holds the right (the panel checks it).
class WriteOffDialog : public QDialog {
  Q_OBJECT
 public:
  WriteOffDialog(store::Shop &shop, const QString &operatorName, QLabel *statusBar,
                 QWidget *parent = nullptr);

  // The typed goods as a new line; refused with the reason when it could not be written off.
  void AddLine();
  void RemoveLine();
  // Stores the lines; the window closes when they are stored.
  void Confirm();
  const StoredWriteOff &Stored() const { return m_stored; }
  QString Message() const;

 private:
  void ShowLines();
  void Say(const QString &message);

  store::Shop &m_shop;
  QString m_operatorName;
  QLabel *m_statusBar;
  QList<WriteOffLine> m_lines;
  StoredWriteOff m_stored;
  QLineEdit *m_barcodeBox;
  QLineEdit *m_quantityBox;
  QComboBox *m_reasonBox;
  QLineEdit *m_noteBox;
  QPushButton *m_addButton;
  QTableWidget *m_linesTable;
  QPushButton *m_removeButton;
  QPushButton *m_confirmButton;
  QLabel *m_messageLabel;
};

}  // namespace writeoffs
