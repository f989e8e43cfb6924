#pragma once

#include <QDialog>

namespace sales {

// The help card of the counter's keys ("快捷键", F1): every key of the table with what it
// does, in the table's order. Esc, Enter or F1 again closes it.
class CounterKeyHelpDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CounterKeyHelpDialog(QWidget *parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace sales
