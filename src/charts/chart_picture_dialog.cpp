/*
 * Lets the user pick a file and writes the chart view to it as a PNG. The suggested name and the
 * starting folder are set before the dialog runs; the view is grabbed only once a file is
 * accepted.
 */
#include "charts/chart_picture_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QStandardPaths>

namespace charts {

namespace {

// A title may hold signs a file name cannot (a slash); they become blanks.
QString SuggestedFileName(const QChartView *view) {
  QString name = view->chart() ? view->chart()->title() : QString();
  static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
  for (QChar &c : name) {
    if (forbidden.contains(c) || c.unicode() < 0x20) c = QLatin1Char(' ');
  }
  // Trimming comes after the replacement, so a title of nothing but forbidden signs also ends up
  // empty and gets the fallback name.
  name = name.trimmed();
  if (name.isEmpty()) name = QStringLiteral("图表");
  return name + QStringLiteral(".png");
}

QString PictureDirectory() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // The reported pictures folder may not exist on disk; the home folder then stands in.
  if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
  return QDir::homePath();
}

}  // namespace

QString SaveChartPicture(QChartView *view) {
  QFileDialog dialog(view->window(), QStringLiteral("保存图片"));
  dialog.setObjectName(QStringLiteral("保存图片对话框"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("PNG 图片 (*.png)"));
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.setDirectory(PictureDirectory());
  dialog.selectFile(SuggestedFileName(view));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();

  const QString path = dialog.selectedFiles().constFirst();
  // The format is fixed here, so the data is PNG whatever ending the user typed.
  QImageWriter writer(path, "png");
  if (!writer.write(view->grab().toImage())) {
    return QStringLiteral("错误：图片未能保存（") + writer.errorString() + QStringLiteral("）：") +
           QDir::toNativeSeparators(path);
  }
  return QStringLiteral("提示：图片已保存到") + QDir::toNativeSeparators(path);
}

}  // namespace charts
