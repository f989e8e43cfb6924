#include "ui/options_page.h"

#include "ui/controls.h"

namespace ui {

namespace {

// Beside the general options: the member class rates and points, in one column so the
// backup and account groups below keep their room in the smallest window.
void BuildMemberOptions(QWidget *page, OptionsPage &p) {
  p.memberOptionsPanel = MakeBox(page, QStringLiteral("会员选项框"), 456, 32, 312, 168);
  MakeLabel(p.memberOptionsPanel, QStringLiteral("会员选项说明"),
            QStringLiteral("店铺设置，各收银台通用。会员价（售价%）："), 12, 6, 290, 24);
  const auto rateBox = [&](const QString &name, const QString &caption, int top) {
    MakeLabel(p.memberOptionsPanel, name + QStringLiteral("标题"), caption, 12, top, 72, 24);
    auto *edit = Make<QLineEdit>(p.memberOptionsPanel, name, 84, top, 48, 24);
    edit->setMaxLength(3);
    MakeLabel(p.memberOptionsPanel, name + QStringLiteral("单位"), QStringLiteral("%"), 136, top,
              16, 24);
    return edit;
  };
  p.regularRateBox = rateBox(QStringLiteral("普通会员折扣框"), QStringLiteral("普通会员："), 34);
  p.silverRateBox = rateBox(QStringLiteral("银卡会员折扣框"), QStringLiteral("银卡会员："), 64);
  p.goldRateBox = rateBox(QStringLiteral("金卡会员折扣框"), QStringLiteral("金卡会员："), 94);
  MakeLabel(p.memberOptionsPanel, QStringLiteral("每元积分框标题"),
            QStringLiteral("每消费1元积分："), 12, 130, 110, 24);
  p.pointsPerYuanBox =
      Make<QLineEdit>(p.memberOptionsPanel, QStringLiteral("每元积分框"), 122, 130, 48, 24);
  p.pointsPerYuanBox->setMaxLength(3);
  p.saveMemberOptionsButton =
      MakeButton<QPushButton>(p.memberOptionsPanel, QStringLiteral("会员选项保存"),
                              QStringLiteral("保存会员设置"), 180, 128, 120, 28);
}

}  // namespace

void BuildOptionsPage(QWidget *page, OptionsPage &p) {
  p.page = page;
  p.optionsPanel = MakeBox(page, QStringLiteral("图片框11"), 8, 32, 440, 168);
  p.hideEmptyStockBox =
      MakeButton<QCheckBox>(p.optionsPanel, QStringLiteral("选择框12"),
                            QStringLiteral("在查看当前库存时，不显示空库存"), 16, 10, 420, 28);
  p.loadBarcodeLibraryBox = MakeButton<QCheckBox>(
      p.optionsPanel, QStringLiteral("选择框10"),
      QStringLiteral("加载百万条码库（大幅减少搜索用时，有需要时请过来点击）"), 16, 42, 420, 28);
  p.sellWithoutStockBox = MakeButton<QCheckBox>(
      p.optionsPanel, QStringLiteral("选择框3"),
      QStringLiteral("允许空库存销售（库存与销售脱勾时请选中）"), 16, 74, 420, 28);
  p.importLibraryButton =
      MakeButton<QPushButton>(p.optionsPanel, QStringLiteral("导入条码库按钮"),
                              QStringLiteral("导入条码库（CSV文件）…"), 16, 110, 200, 30);
  p.receiptSettingsButton =
      MakeButton<QPushButton>(p.optionsPanel, QStringLiteral("小票设置按钮"),
                              QStringLiteral("收款与小票设置…"), 228, 110, 196, 30);
  p.libraryProgressBar =
      Make<QProgressBar>(p.optionsPanel, QStringLiteral("条码库进度条"), 16, 144, 408, 20);
  p.libraryProgressBar->setVisible(false);
  BuildMemberOptions(page, p);
  p.backupPanel = MakeBox(page, QStringLiteral("备份框"), 8, 208, 760, 132);
  p.backupNote = MakeLabel(p.backupPanel, QStringLiteral("备份说明"),
                           QStringLiteral("数据备份：每天第一次保存数据前自动备份一次，保留最近30份。"),
                           16, 8, 720, 64);
  p.backupNote->setWordWrap(true);
  p.backupNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p.backupList = Make<QComboBox>(p.backupPanel, QStringLiteral("备份列表"), 16, 84, 300, 28);
  p.restoreBackupButton =
      MakeButton<QPushButton>(p.backupPanel, QStringLiteral("恢复备份按钮"),
                              QStringLiteral("从所选备份恢复…"), 328, 83, 160, 30);
  // The row's free end: the page has no room for the scale's groups at the smallest window.
  p.scaleSettingsButton =
      MakeButton<QPushButton>(p.backupPanel, QStringLiteral("条码秤设置按钮"),
                              QStringLiteral("条码秤与计重秤设置…"), 560, 83, 184, 30);
  p.tillPanel = MakeBox(page, QStringLiteral("本机收银台框"), 8, 542, 760, 30);
  MakeLabel(p.tillPanel, QStringLiteral("收银台名称框标题"),
            QStringLiteral("本机设置，只对这台电脑有效。本机收银台名称："), 16, 3, 320, 24);
  p.tillNameBox = Make<QLineEdit>(p.tillPanel, QStringLiteral("收银台名称框"), 336, 3, 180, 24);
  p.saveTillNameButton =
      MakeButton<QPushButton>(p.tillPanel, QStringLiteral("收银台名称保存"),
                              QStringLiteral("保存收银台名称"), 528, 1, 140, 28);
}

}  // namespace ui
