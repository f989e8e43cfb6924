/*
 * Runs the memo page, which has two stores: the memo table behind the board, and one text file
 * behind the text box. Table records go into m_memos, and DrawMemoBoard turns them into the canvas
 * image and m_cards, the card positions that pointer handling works on. HoverMemo arms a card's
 * delete square, and a left release deletes the armed card after a question. Creating and deleting
 * both end by reading the table again and redrawing. The text box is both the source of a new memo
 * and the editor of the file, where two flags decide whether loading or saving may go ahead.
 */
#include "memo/memo_panel.h"

#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QSaveFile>

#include "memo/memo_records.h"
#include "operators/rights_panel.h"
#include "store/text_encoding.h"
#include "ui/controls.h"

namespace memo {

MemoPanel::MemoPanel(ui::MainForm &form, store::Shop &shop, const operators::Session &session,
                     QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop), m_session(session) {
  // currentChanged tells only which page is entered, so the page being left has to be remembered
  // from the start.
  m_shownPage = m_form.contentPages->currentIndex();
  connect(m_form.contentPages, &QTabWidget::currentChanged, this, &MemoPanel::OnPageChanged);
  // The memos are read at start-up; the board's controls are wired once its page is built.
  ui::WhenBuilt(m_form.lazyPages, ui::MemoPageIndex, [this] { Wire(); });
}

void MemoPanel::Wire() {
  ui::MemoPage &p = m_form.memo;
  connect(p.createMemoButton, &QPushButton::clicked, this, &MemoPanel::CreateMemo);
  connect(p.boardScrollBar, &QScrollBar::valueChanged, this, &MemoPanel::DrawMemoBoard);
  connect(p.memoBoard, &ui::Canvas::MouseMoved, this,
          [this](const QPoint &pos) { HoverMemo(pos.x(), pos.y()); });
  // The release position is ignored: what gets deleted depends on the card HoverMemo has armed.
  connect(p.memoBoard, &ui::Canvas::MouseReleased, this, [this](const QPoint &, Qt::MouseButton b) {
    if (b == Qt::LeftButton) DeleteMemo();
  });
  p.boardScrollBar->setVisible(false);
}

// Leaving the page stores the typed text, so coming back (which reads the file) shows it.
void MemoPanel::OnPageChanged(int page) {
  const bool left = m_shownPage == ui::MemoPageIndex && page != ui::MemoPageIndex;
  m_shownPage = page;
  if (!left) return;
  const QString error = SaveMemoText();
  if (!error.isEmpty()) m_form.statusBar->setText(QStringLiteral("错误：备忘录未能保存：") + error);
}

void MemoPanel::PrepareMemoBoard() {
  m_memos = LoadMemoList(m_shop.db);
  // Zero rows make the next drawing plan without a scroll bar first, then decide again from the
  // real row count.
  m_rowCount = 0;
  // A board not built yet hides its scroll bar as it is built.
  if (m_form.memo.boardScrollBar != nullptr) m_form.memo.boardScrollBar->setVisible(false);
}

void MemoPanel::ArrangeMemoBoard() {
  ui::MemoPage &p = m_form.memo;
  // Drawing comes first because it sets m_rowCount, which the range needs. With 5 rows and a bar
  // 600 high, the maximum is 15 * 140 - 600 = 1500.
  DrawMemoBoard(p.boardScrollBar->value());
  p.boardScrollBar->setRange(0, (m_rowCount + 10) * MemoRowPitch - p.boardScrollBar->height());
}

void MemoPanel::DrawMemoBoard(int position) {
  ui::MemoPage &p = m_form.memo;
  m_cards.clear();
  // Without the right the board is drawn empty: the memos are the shop's own notes.
  const QList<Memo> shown = m_session.Allows(operators::Right::KeepMemos) ? m_memos : QList<Memo>();
  // m_rowCount still holds the previous drawing's rows here; it is replaced only after the plan is
  // made.
  const MemoBoardPlan plan =
      PlanMemoBoard(p.memoBoard->height(), m_form.contentPages->width(), p.newMemoPanel->width(),
                    m_rowCount, int(shown.size()));
  if (plan.scrollBarShown) {
    p.boardScrollBar->setGeometry(plan.scrollBarLeft, p.boardScrollBar->y(),
                                  p.boardScrollBar->width(), plan.scrollBarHeight);
  }
  p.boardScrollBar->setVisible(plan.scrollBarShown);
  p.memoBoard->resize(plan.canvasWidth, p.memoBoard->height());
  p.memoBoard->FitImage();
  m_columns = plan.columns;
  m_rowCount = plan.rowCount;
  m_cards = PaintMemoBoard(p.memoBoard->Image(), shown, m_columns, plan.canvasWidth, position);
  p.memoBoard->update();
}

bool MemoPanel::Refused() const {
  return operators::RefusedWithout(m_session, operators::Right::KeepMemos, m_form.statusBar);
}

void MemoPanel::CreateMemo() {
  ui::MemoPage &p = m_form.memo;
  const QString content = p.memoTextBox->toPlainText();
  if (content.isEmpty()) return;
  if (Refused()) return;
  const QString kind = p.generalMemoRadio->isChecked()      ? QStringLiteral("1")
                       : p.outOfStockMemoRadio->isChecked() ? QStringLiteral("2")
                       : p.agreementMemoRadio->isChecked()  ? QStringLiteral("3")
                                                            : QStringLiteral("0");
  // The qualifier is needed: inside the class, the plain name finds this method instead of the
  // function that writes the record.
  const QString error = memo::CreateMemo(m_shop.db, kind, p.calendar->selectedDate(), content);
  if (!error.isEmpty()) {
    m_form.statusBar->setText(error);
    return;
  }
  m_memos = LoadMemoList(m_shop.db);
  DrawMemoBoard(p.boardScrollBar->value());
  // Reached only after a successful insert, so a refused memo stays in the box to be shortened.
  p.memoTextBox->setPlainText(QString());
}

void MemoPanel::HoverMemo(int x, int y) {
  QImage &image = m_form.memo.memoBoard->Image();
  bool changed = false;
  for (DrawnMemoCard &card : m_cards) {
    // The edges do not count: a card at origin (260, 0) is armed for x from 491 to 519 and y from
    // 21 to 49.
    if (InMemoDeleteSquare(card.origin, {x, y})) {
      if (!card.armed) {
        card.armed = true;
        PaintMemoDeleteSquare(image, card.origin, true);
        changed = true;
      }
      break;
    }
    if (card.armed) {
      PaintMemoDeleteSquare(image, card.origin, false);
      card.armed = false;
      changed = true;
    }
  }
  if (changed) m_form.memo.memoBoard->update();
}

void MemoPanel::DeleteMemo() {
  // The loop runs on a copy because the message box runs its own event loop, and a redraw during
  // it would replace m_cards.
  const QList<DrawnMemoCard> cards = m_cards;
  for (const DrawnMemoCard &card : cards) {
    if (!card.armed) continue;
    if (Refused()) return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("操作确认"),
                    QStringLiteral("点击确定删除此条记录。"), QMessageBox::Ok | QMessageBox::Cancel,
                    m_form.memo.memoBoard->window());
    if (box.exec() != QMessageBox::Ok) continue;
    try {
      // Unlike CreateMemo, this function lets DbError through, so it is caught here.
      memo::DeleteMemo(m_shop.db, card.date, card.content);
    } catch (const store::DbError &e) {
      m_form.statusBar->setText(QStringLiteral("错误：") + e.message());
    }
    break;
  }
  // Also reached after Cancel; the redraw builds fresh, unarmed cards.
  m_memos = LoadMemoList(m_shop.db);
  DrawMemoBoard(m_form.memo.boardScrollBar->value());
}

namespace {
const QString MemoFileName = QStringLiteral("备忘录.txt");
}

void MemoPanel::LoadMemoText() {
  if (m_memoTextUnsaved) return;
  if (Refused()) return;
  QFile file(m_shop.FilePath(MemoFileName));
  QString text;
  // A missing file gives an empty box that still counts as loaded, so the next save creates the
  // file.
  if (file.open(QIODevice::ReadOnly)) text = store::FromGb18030(file.readAll());
  m_form.memo.memoTextBox->setPlainText(text);
  m_memoTextLoaded = true;
}

QString MemoPanel::SaveMemoText() {
  if (!m_memoTextLoaded) return {};
  // QSaveFile replaces the old file only on commit, which also fails after a write error, so a
  // failed save leaves the previous text on disk.
  QSaveFile file(m_shop.FilePath(MemoFileName));
  if (file.open(QIODevice::WriteOnly)) {
    file.write(store::ToGb18030(m_form.memo.memoTextBox->toPlainText()));
    if (file.commit()) {
      m_memoTextUnsaved = false;
      return {};
    }
  }
  m_memoTextUnsaved = true;
  return file.errorString();
}

}  // namespace memo
