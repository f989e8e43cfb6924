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
  p.memberOptionsPanel = MakeBox(page, QStringLiteral("会员选项框"), 8, 352, 760, 100);
  MakeLabel(p.memberOptionsPanel, QStringLiteral("会员选项说明"),
            QStringLiteral("会员价（按售价的百分比，100为不打折）与积分："), 16, 8, 720, 24);
  const auto box = [&](const QString &name, const QString &caption, int left) {
    MakeLabel(p.memberOptionsPanel, name + QStringLiteral("标题"), caption, left, 40, 80, 24);
    auto *edit = Make<QLineEdit>(p.memberOptionsPanel, name, left + 80, 40, 48, 24);
    edit->setMaxLength(3);
    MakeLabel(p.memberOptionsPanel, name + QStringLiteral("单位"), QStringLiteral("%"), left + 132,
              40, 16, 24);
    return edit;
  };
  p.regularRateBox = box(QStringLiteral("普通会员折扣框"), QStringLiteral("普通会员："), 16);
  p.silverRateBox = box(QStringLiteral("银卡会员折扣框"), QStringLiteral("银卡会员："), 176);
  p.goldRateBox = box(QStringLiteral("金卡会员折扣框"), QStringLiteral("金卡会员："), 336);
  MakeLabel(p.memberOptionsPanel, QStringLiteral("每元积分框标题"), QStringLiteral("每消费1元积分："),
            16, 72, 120, 24);
  p.pointsPerYuanBox = Make<QLineEdit>(p.memberOptionsPanel, QStringLiteral("每元积分框"), 136, 72,
                                       48, 24);
  p.pointsPerYuanBox->setMaxLength(3);
  p.saveMemberOptionsButton =
      MakeButton<QPushButton>(p.memberOptionsPanel, QStringLiteral("会员选项保存"),
                              QStringLiteral("保存会员设置"), 496, 38, 120, 28);
  p.receiptSettingsButton =
      MakeButton<QPushButton>(p.optionsPanel, QStringLiteral("小票设置按钮"),
                              QStringLiteral("收款与小票设置…"), 560, 16, 180, 30);
}

}  // namespace ui
