#pragma once

#include <QObject>

#include "memo/memo_board.h"
#include "memo/memo_board_view.h"
#include "operators/session.h"
#include "store/shop.h"
#include "ui/main_form.h"

namespace memo {

// The memo board (content page 13).
class MemoPanel : public QObject {
  Q_OBJECT
 public:
  MemoPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
            QObject *parent = nullptr);
  // Start-up: memo records loaded, board layout set, scroll bar hidden.
  void PrepareMemoBoard();
  // The page's placement step: redraw at the scroll position and set the scroll range.
  void ArrangeMemoBoard();
  // The ribbon's "备忘录": the whole of 备忘录.txt into memoTextBox.
  void LoadMemoText();
  // On leaving the page and at exit: memoTextBox back into 备忘录.txt, only when the page was
  // opened in this run (a run that never showed the text must not erase it). Returns the
  // reason when the file could not be written, else the empty text.
  QString SaveMemoText();

  void DrawMemoBoard(int position);
  void CreateMemo();
  void HoverMemo(int x, int y);
  void DeleteMemo();
  int MemoRowCount() const { return m_rowCount; }

 private:
  // Connects to the memo page's controls, once that page is built.
  void Wire();
  void OnPageChanged(int page);
  // Memos are kept and read by a signed-in operator; the refusal is said on the status bar.
  bool Refused() const;

  bool m_memoTextLoaded = false;
  // The last save failed: the box holds the only copy of the text, so entering the page again
  // must not read the older file over it.
  bool m_memoTextUnsaved = false;
  int m_shownPage = -1;
  ui::MainForm &m_form;
  store::Shop &m_shop;
  const operators::Session &m_session;
  QList<Memo> m_memos;
  QList<DrawnMemoCard> m_cards;
  int m_columns = 1;
  int m_rowCount = 0;
};

}  // namespace memo
