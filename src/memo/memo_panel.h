#pragma once

#include <QObject>

#include "store/shop.h"
#include "ui/main_form.h"

namespace memo {

// The memo board (content page 13).
class MemoPanel : public QObject {
  Q_OBJECT
 public:
  MemoPanel(ui::MainForm &form, store::Shop &shop, QObject *parent = nullptr);
  // Start-up: memo records loaded, board layout set, scroll bar hidden.
  void PrepareMemoBoard();
  // The page's placement step: redraw at the scroll position and set the scroll range.
  void ArrangeMemoBoard();
  // The ribbon's "备忘录": the whole of 备忘录.txt into 编辑框9.
  void LoadMemoText();
  // At exit: 编辑框9 back into 备忘录.txt, only when the page was opened in this run (a run
  // that never showed the text must not erase it).
  void SaveMemoText();

 private:
  bool m_memoTextLoaded = false;
  ui::MainForm &m_form;
  store::Shop &m_shop;
};

}  // namespace memo
