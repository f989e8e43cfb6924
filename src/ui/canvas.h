#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

// A drawing surface that paints into a kept image, so whatever was drawn stays until it
// is painted over; resizing keeps the drawing where it fits.
class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(QWidget *parent = nullptr);
  QImage &Image() { return m_image; }
  const QImage &Image() const { return m_image; }
  // Grows or shrinks the kept image to the widget's size now (a hidden widget gets its resize
  // event only when shown), keeping the drawing where it fits.
  void FitImage();

 signals:
  void MouseMoved(const QPoint &pos);
  void MousePressed(const QPoint &pos, Qt::MouseButton button);
  void MouseReleased(const QPoint &pos, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  QImage m_image;
};

}  // namespace ui
