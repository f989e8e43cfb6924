#pragma once

#include <QImage>
#include <QWidget>

// The preview of one page of labels: the page drawn as a sheet of paper, scaled to fit.
namespace labels {

class LabelPreviewView : public QWidget {
  Q_OBJECT
 public:
  explicit LabelPreviewView(QWidget *parent = nullptr);
  void SetPage(const QImage &page);
  const QImage &Page() const { return m_page; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QImage m_page;
};

}  // namespace labels
