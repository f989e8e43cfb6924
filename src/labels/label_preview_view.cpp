/*
 * Shows one page image centred on a grey ground. SetPage keeps the image and asks for a repaint;
 * paintEvent fits it to the widget's current size each time.
 */
#include "labels/label_preview_view.h"

#include <QPainter>

namespace labels {

LabelPreviewView::LabelPreviewView(QWidget *parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(p);
}

void LabelPreviewView::SetPage(const QImage &page) {
  m_page = page;
  update();
}

void LabelPreviewView::paintEvent(QPaintEvent *) {
  if (m_page.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Twenty-four pixels off each dimension leave 12 a side, room for the shadow shifted by 4.
  const QSize room = size() - QSize(24, 24);
  const QSize shown = m_page.size().scaled(room, Qt::KeepAspectRatio);
  const QRect target(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  painter.fillRect(target.translated(4, 4), QColor(80, 80, 80));
  painter.drawImage(target, m_page);
}

}  // namespace labels
