#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Content page 8: the option check boxes, and the barcode library's import and progress.
struct OptionsPage {
  QWidget *page = nullptr;
  QWidget *图片框11 = nullptr;
  QCheckBox *选择框12 = nullptr;
  QCheckBox *选择框10 = nullptr;
  QCheckBox *选择框3 = nullptr;
  QPushButton *导入条码库按钮 = nullptr;
  QProgressBar *条码库进度条 = nullptr;  // shown while the library loads or imports
  // The daily backups of data1.mdb, newest first, and the restore of the chosen one.
  QWidget *备份框 = nullptr;
  QComboBox *备份列表 = nullptr;
  QPushButton *恢复备份按钮 = nullptr;
};

void BuildOptionsPage(QWidget *page, OptionsPage &p);

}  // namespace ui
