#include "ui/options_page.h"

#include "ui/controls.h"

namespace ui {

void BuildOptionsPage(QWidget *page, OptionsPage &p) {
  p.page = page;
  p.optionsPanel = MakeBox(page, QStringLiteral("图片框11"), 8, 32, 760, 200);
  p.hideEmptyStockBox =
      MakeButton<QCheckBox>(p.optionsPanel, QStringLiteral("选择框12"),
                            QStringLiteral("在查看当前库存时，不显示空库存"), 16, 16, 720, 28);
  p.loadBarcodeLibraryBox = MakeButton<QCheckBox>(
      p.optionsPanel, QStringLiteral("选择框10"),
      QStringLiteral("加载百万条码库（大幅减少搜索用时，有需要时请过来点击）"), 16, 52, 720, 28);
  p.sellWithoutStockBox = MakeButton<QCheckBox>(
      p.optionsPanel, QStringLiteral("选择框3"),
      QStringLiteral("允许空库存销售（库存与销售脱勾时请选中）"), 16, 88, 720, 28);
  p.importLibraryButton =
      MakeButton<QPushButton>(p.optionsPanel, QStringLiteral("导入条码库按钮"),
                              QStringLiteral("导入条码库（CSV文件）…"), 16, 128, 200, 30);
  p.libraryProgressBar =
      Make<QProgressBar>(p.optionsPanel, QStringLiteral("条码库进度条"), 228, 132, 500, 22);
  p.libraryProgressBar->setVisible(false);
  p.backupPanel = MakeBox(page, QStringLiteral("备份框"), 8, 244, 760, 132);
  p.backupNote = MakeLabel(p.backupPanel, QStringLiteral("备份说明"),
                           QStringLiteral("数据备份：每天第一次保存数据前自动备份一次，保留最近30份。"),
                           16, 8, 720, 64);
  p.backupNote->setWordWrap(true);
  p.backupNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p.backupList = Make<QComboBox>(p.backupPanel, QStringLiteral("备份列表"), 16, 84, 300, 28);
  p.restoreBackupButton =
      MakeButton<QPushButton>(p.backupPanel, QStringLiteral("恢复备份按钮"),
                              QStringLiteral("从所选备份恢复…"), 328, 83, 160, 30);
}

}  // namespace ui
