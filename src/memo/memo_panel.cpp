#include "memo/memo_panel.h"

#include <QFile>
#include <QSaveFile>

#include "store/text_encoding.h"

namespace memo {

MemoPanel::MemoPanel(ui::MainForm &form, store::Shop &shop, QObject *parent)
    : QObject(parent), m_form(form), m_shop(shop) {}

void MemoPanel::PrepareMemoBoard() {  }

void MemoPanel::ArrangeMemoBoard() {  }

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
