#include "memo/memo_panel.h"

#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QSaveFile>

#include "memo/memo_records.h"
#include "store/text_encoding.h"
#include "ui/controls.h"

namespace memo {

MemoPanel::MemoPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {
  ui::MemoPage &p = m_form.memo;
  connect(p.按钮22, &QPushButton::clicked, this, &MemoPanel::CreateMemo);
  connect(p.纵向滚动条1, &QScrollBar::valueChanged, this, &MemoPanel::DrawMemoBoard);
  connect(p.画板1, &ui::Canvas::MouseMoved, this,
          [this](const QPoint &pos) { HoverMemo(pos.x(), pos.y()); });
  connect(p.画板1, &ui::Canvas::MouseReleased, this, [this](const QPoint &, Qt::MouseButton b) {
    if (b == Qt::LeftButton) DeleteMemo();
  });
}

void MemoPanel::PrepareMemoBoard() {
  m_memos = LoadMemoList(m_shop.db);
  m_rowCount = 0;
  m_form.memo.纵向滚动条1->setVisible(false);
}

void MemoPanel::ArrangeMemoBoard() {
  ui::MemoPage &p = m_form.memo;
  DrawMemoBoard(p.纵向滚动条1->value());
  p.纵向滚动条1->setRange(0, (m_rowCount + 10) * MemoRowPitch - p.纵向滚动条1->height());
}

void MemoPanel::DrawMemoBoard(int position) {
  ui::MemoPage &p = m_form.memo;
  m_cards.clear();
  const MemoBoardPlan plan = PlanMemoBoard(p.画板1->height(), m_form.高级选择夹8->width(),
                                           p.图片框13->width(), m_rowCount, int(m_memos.size()));
  if (plan.scrollBarShown) {
    p.纵向滚动条1->setGeometry(plan.scrollBarLeft, p.纵向滚动条1->y(), p.纵向滚动条1->width(),
                            plan.scrollBarHeight);
  }
  p.纵向滚动条1->setVisible(plan.scrollBarShown);
  p.画板1->resize(plan.canvasWidth, p.画板1->height());
  p.画板1->FitImage();
  m_columns = plan.columns;
  m_rowCount = plan.rowCount;
  m_cards = PaintMemoBoard(p.画板1->Image(), m_memos, m_columns, plan.canvasWidth, position);
  p.画板1->update();
}

void MemoPanel::CreateMemo() {
  ui::MemoPage &p = m_form.memo;
  const QString content = p.编辑框9->toPlainText();
  if (content.isEmpty()) return;
  const QString kind = p.单选框19->isChecked()   ? QStringLiteral("1")
                       : p.单选框20->isChecked() ? QStringLiteral("2")
                       : p.单选框21->isChecked() ? QStringLiteral("3")
                                                 : QStringLiteral("0");
  const QString error = memo::CreateMemo(m_shop.db, kind, p.月历5->selectedDate(), content);
  if (!error.isEmpty()) {
    m_form.状态栏->setText(error);
    return;
  }
  m_memos = LoadMemoList(m_shop.db);
  DrawMemoBoard(p.纵向滚动条1->value());
  p.编辑框9->setPlainText(QString());
}

void MemoPanel::HoverMemo(int x, int y) {
  QImage &image = m_form.memo.画板1->Image();
  bool changed = false;
  for (DrawnMemoCard &card : m_cards) {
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
  if (changed) m_form.memo.画板1->update();
}

void MemoPanel::DeleteMemo() {
  const QList<DrawnMemoCard> cards = m_cards;
  for (const DrawnMemoCard &card : cards) {
    if (!card.armed) continue;
    QMessageBox box(QMessageBox::Question, QStringLiteral("操作确认"),
                    QStringLiteral("点击确定删除此条记录。"),
                    QMessageBox::Ok | QMessageBox::Cancel, m_form.memo.画板1->window());
    if (box.exec() != QMessageBox::Ok) continue;
    try {
      memo::DeleteMemo(m_shop.db, card.date, card.content);
    } catch (const store::DbError &e) {
      m_form.状态栏->setText(QStringLiteral("错误：") + e.message());
    }
    break;
  }
  m_memos = LoadMemoList(m_shop.db);
  DrawMemoBoard(m_form.memo.纵向滚动条1->value());
}

namespace {
const QString MemoFileName = QStringLiteral("备忘录.txt");
}

void MemoPanel::LoadMemoText() {
  QFile file(m_shop.FilePath(MemoFileName));
  QString text;
  if (file.open(QIODevice::ReadOnly)) text = store::FromGb18030(file.readAll());
  m_form.memo.编辑框9->setPlainText(text);
  m_memoTextLoaded = true;
}

void MemoPanel::SaveMemoText() {
  if (!m_memoTextLoaded) return;
  QSaveFile file(m_shop.FilePath(MemoFileName));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(store::ToGb18030(m_form.memo.编辑框9->toPlainText()));
  file.commit();
}

}  // namespace memo
