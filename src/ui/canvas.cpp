/*
 * Keeps a drawing in an image and copies it to the widget on each repaint. The image is drawn
 * unscaled at the corner, so the positions in the mouse signals are also positions in the image.
 */
#include "ui/canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
  // Moves are reported even with no button held.
  setMouseTracking(true);
  // A null image cannot be painted on, so a single pixel stands in until the first fit.
  m_image = QImage(1, 1, QImage::Format_RGB32);
  m_image.fill(Qt::white);
}

void Canvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, m_image);
}

void Canvas::FitImage() {
  // A widget of 0 by 40 gets an image of 1 by 40, never a null one. Shrinking drops what lies
  // outside for good.
  const QSize wanted = size().expandedTo(QSize(1, 1));
  if (wanted == m_image.size()) return;
  QImage grown(wanted, QImage::Format_RGB32);
  grown.fill(Qt::white);
  QPainter painter(&grown);
  painter.drawImage(0, 0, m_image);
  painter.end();
  m_image = grown;
}

void Canvas::resizeEvent(QResizeEvent *event) {
  FitImage();
  QWidget::resizeEvent(event);
}

void Canvas::mouseMoveEvent(QMouseEvent *event) { emit MouseMoved(event->position().toPoint()); }

void Canvas::mousePressEvent(QMouseEvent *event) {
  emit MousePressed(event->position().toPoint(), event->button());
}

void Canvas::mouseReleaseEvent(QMouseEvent *event) {
  emit MouseReleased(event->position().toPoint(), event->button());
}

}  // namespace ui
