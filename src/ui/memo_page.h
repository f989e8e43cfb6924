#pragma once

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>

#include "ui/canvas.h"

namespace ui {

// Content page 13: calendar, memo kind and text left, the memo board right.
struct MemoPage {
  QWidget *page = nullptr;
  QWidget *newMemoPanel = nullptr;
  QCalendarWidget *calendar = nullptr;
  QRadioButton *generalMemoRadio = nullptr;     // "普通事务"
  QRadioButton *outOfStockMemoRadio = nullptr;  // "缺货备忘"
  QRadioButton *agreementMemoRadio = nullptr;   // "协议协定"
  QPlainTextEdit *memoTextBox = nullptr;        // free text, kept in 备忘录.txt
  QPushButton *createMemoButton = nullptr;
  Canvas *memoBoard = nullptr;
  QScrollBar *boardScrollBar = nullptr;
};

void BuildMemoPage(QWidget *page, MemoPage &p);

}  // namespace ui
