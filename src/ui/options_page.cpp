/*
 * Builds the settings page as a row of tabs, one per section, and fills them with groups of
 * controls. BuildSections comes first, since it creates the tab pages and their layouts; each
 * group is then built on the page itself and moved by PlaceInSection into its section under a line
 * telling where the setting is kept. Groups stand in a section in the order they were placed.
 * OptionsPage carries the pointers between these steps and on to the code that loads and saves the
 * settings, neither of which happens here. Other code can add groups through PlaceInSection too,
 * as the main form does with the accounts.
 */
#include "ui/options_page.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/controls.h"

namespace ui {

namespace {

// Beside the general options: the member class rates and points, in one column so the
// backup and account groups below keep their room in the smallest window.
void BuildMemberOptions(QWidget *page, OptionsPage &p) {
  // The position holds only until PlaceInSection hands the box to a layout; the size of 312 × 168
  // is what remains.
  p.memberOptionsPanel = MakeBox(page, QStringLiteral("会员选项框"), 456, 32, 312, 168);
  MakeLabel(p.memberOptionsPanel, QStringLiteral("会员选项说明"),
            QStringLiteral("会员价（售价%）："), 12, 6, 290, 24);
  // Makes one row of caption, input and percent sign and returns the input. The caption and the
  // sign take their object names from the input's, with a suffix, so the name passed in must be
  // unique. Rows are 30 apart: 34, 64, 94.
  const auto rateBox = [&](const QString &name, const QString &caption, int top) {
    MakeLabel(p.memberOptionsPanel, name + QStringLiteral("标题"), caption, 12, top, 72, 24);
    auto *edit = Make<QLineEdit>(p.memberOptionsPanel, name, 84, top, 48, 24);
    // Three characters are enough for 100, the full selling price. The limit counts characters and
    // does not check the value.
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

namespace {

// Indexed by OptionsSection, so both lists must keep the same order and OptionsSectionCount must
// match: Backups is 6, and entry 6 is 备份.
const char *const SectionTitles[OptionsSectionCount] = {
    "常规", "收银", "会员", "收款与小票", "设备", "操作员", "备份", "数据库"};

// A box of one explanation and, when given, one button to the window that holds the
// section's settings.
QWidget *NoteBox(QWidget *page, const QString &name, const QString &text, int noteHeight,
                 int height) {
  // Placed at 0, 0 because the section's layout decides the position later. The note starts at 4,
  // so with a noteHeight of 26 it ends at 30 and leaves room for a button at 34 in a box 72 high.
  QWidget *box = MakeBox(page, name, 0, 0, 760, height);
  QLabel *note = MakeLabel(box, name + QStringLiteral("说明"), text, 16, 4, 728, noteHeight);
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return box;
}

// Must run before any PlaceInSection call, which reads p.sections and expects the vertical layout
// installed here. Tabs are added in enum order, so a section's number is also its tab index.
void BuildSections(QWidget *page, OptionsPage &p) {
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 30, 4, 4);
  p.sectionTabs = new QTabWidget(page);
  p.sectionTabs->setObjectName(QStringLiteral("设置分区"));
  for (int i = 0; i < OptionsSectionCount; ++i) {
    const QString title = QString::fromUtf8(SectionTitles[i]);
    auto *section = new QWidget(p.sectionTabs);
    section->setObjectName(QStringLiteral("设置分区") + title);
    auto *groups = new QVBoxLayout(section);
    groups->setContentsMargins(8, 8, 8, 4);
    groups->setSpacing(2);
    // This stretch takes up the spare height and keeps the groups packed at the top. It has to
    // remain the last item, as PlaceInSection inserts just before it.
    groups->addStretch(1);
    p.sections[i] = section;
    p.sectionTabs->addTab(section, title);
  }
  layout->addWidget(p.sectionTabs);
}

}  // namespace

void PlaceInSection(OptionsPage &p, OptionsSection section, QWidget *group, SettingScope scope,
                    const QString &note) {
  // A group that was never built is skipped whole, without leaving a heading line behind.
  if (group == nullptr) return;
  QWidget *target = p.sections[static_cast<int>(section)];
  // The cast is unchecked and holds because BuildSections gives every section a QVBoxLayout.
  auto *groups = static_cast<QVBoxLayout *>(target->layout());
  QString text = note;
  // There are standard texts for the shop and for the till only, and any scope other than Shop
  // takes the till's. A group with scope Both therefore brings its own note, as the scale settings
  // do.
  if (text.isEmpty()) {
    text = scope == SettingScope::Shop
               ? QStringLiteral("本店设置：保存在数据库中，各收银台相同")
               : QStringLiteral("本机设置：保存在这台电脑的 config.ini 中，只对本机有效");
  }
  const QString mark = scope == SettingScope::Shop ? QStringLiteral("【本店】")
                       : scope == SettingScope::Till ? QStringLiteral("【本机】")
                                                     : QStringLiteral("【本店＋本机】");
  QLabel *line = MakeLabel(target, group->objectName() + QStringLiteral("范围"), mark + text, 0, 0,
                           0, 0);
  SetTextColour(line, scope == SettingScope::Till ? QColor(0, 112, 48) : QColor(0, 72, 160));
  QFont bold = line->font();
  bold.setBold(true);
  line->setFont(bold);
  group->setParent(target);
  // Freezes the size the group was built with. The layout would otherwise stretch it, and the
  // controls inside stand at fixed coordinates that would not follow.
  group->setFixedSize(group->size());
  // In an empty section count() is 1, so end is 0 and the items become line, group, spacing,
  // stretch. The next group finds 4 items and goes in from index 3, again before the stretch.
  const int end = groups->count() - 1;  // before the closing stretch
  groups->insertWidget(end, line);
  groups->insertWidget(end + 1, group);
  groups->insertSpacing(end + 2, 8);
  // Both need showing explicitly: setParent hides a widget, and a label added to a page already on
  // screen stays hidden until told otherwise.
  line->setVisible(true);
  group->setVisible(true);
}

void ShowSection(OptionsPage &p, OptionsSection section) {
  p.sectionTabs->setCurrentIndex(static_cast<int>(section));
}

// The groups are created as children of page and then moved, so their coordinates here do not
// last. General receives two groups, the options panel above the till name, because they are
// placed in that order. The Operators and Counter sections get nothing from this function.
void BuildOptionsPage(QWidget *page, OptionsPage &p) {
  p.page = page;
  BuildSections(page, p);
  p.optionsPanel = MakeBox(page, QStringLiteral("图片框11"), 8, 32, 440, 140);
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
                              QStringLiteral("导入条码库（CSV文件）…"), 16, 106, 200, 30);
  p.libraryProgressBar =
      Make<QProgressBar>(p.optionsPanel, QStringLiteral("条码库进度条"), 228, 111, 200, 20);
  // Hidden before the panel is placed; showing the panel later does not reveal a child that was
  // hidden explicitly.
  p.libraryProgressBar->setVisible(false);
  PlaceInSection(p, OptionsSection::General, p.optionsPanel, SettingScope::Till);

  p.tillPanel = MakeBox(page, QStringLiteral("本机收银台框"), 8, 542, 760, 30);
  MakeLabel(p.tillPanel, QStringLiteral("收银台名称框标题"),
            QStringLiteral("本机收银台名称："), 16, 3, 112, 24);
  p.tillNameBox = Make<QLineEdit>(p.tillPanel, QStringLiteral("收银台名称框"), 128, 3, 180, 24);
  p.saveTillNameButton =
      MakeButton<QPushButton>(p.tillPanel, QStringLiteral("收银台名称保存"),
                              QStringLiteral("保存收银台名称"), 320, 1, 140, 28);
  PlaceInSection(p, OptionsSection::General, p.tillPanel, SettingScope::Till);

  BuildMemberOptions(page, p);
  PlaceInSection(p, OptionsSection::Members, p.memberOptionsPanel, SettingScope::Shop);

  // Only the button is kept in p; the box itself belongs to the section it is moved into.
  QWidget *receipts = NoteBox(
      page, QStringLiteral("小票设置框"),
      QStringLiteral("结算时的收款窗口（实收、找零、分笔收款）、小票打印机和小票上的店名、"
                     "页脚，在“收款与小票设置”窗口中设置。"),
      26, 72);
  p.receiptSettingsButton =
      MakeButton<QPushButton>(receipts, QStringLiteral("小票设置按钮"),
                              QStringLiteral("收款与小票设置…"), 16, 34, 196, 30);
  PlaceInSection(p, OptionsSection::Receipts, receipts, SettingScope::Till);

  QWidget *scales = NoteBox(
      page, QStringLiteral("条码秤设置框"),
      QStringLiteral("条码秤标签的条码格式是本店设置，各收银台相同；收银台上计重秤的串口、"
                     "波特率是本机设置。"),
      26, 72);
  p.scaleSettingsButton =
      MakeButton<QPushButton>(scales, QStringLiteral("条码秤设置按钮"),
                              QStringLiteral("条码秤与计重秤设置…"), 16, 34, 196, 30);
  PlaceInSection(p, OptionsSection::Devices, scales, SettingScope::Both,
                 QStringLiteral("标签格式为本店设置（数据库），计重秤为本机设置（config.ini）"));

  p.backupPanel = MakeBox(page, QStringLiteral("备份框"), 8, 208, 760, 124);
  p.backupNote = MakeLabel(p.backupPanel, QStringLiteral("备份说明"),
                           QStringLiteral("数据备份：每天第一次保存数据前自动备份一次，保留最近30份。"),
                           16, 8, 720, 64);
  p.backupNote->setWordWrap(true);
  p.backupNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  p.backupList = Make<QComboBox>(p.backupPanel, QStringLiteral("备份列表"), 16, 84, 300, 28);
  p.restoreBackupButton =
      MakeButton<QPushButton>(p.backupPanel, QStringLiteral("恢复备份按钮"),
                              QStringLiteral("从所选备份恢复…"), 328, 83, 160, 30);
  // Replaces the standard till text, which would name config.ini, whereas backups are files in the
  // run directory.
  PlaceInSection(p, OptionsSection::Backups, p.backupPanel, SettingScope::Till,
                 QStringLiteral("本机设置：备份文件保存在这台电脑的运行目录中"));

  QWidget *database = NoteBox(
      page, QStringLiteral("数据库框"),
      QStringLiteral("启动时用命令行 --database、环境变量 KASSIMO_DATABASE 或 config.ini "
                     "[运行环境] 数据库= 选择数据库服务器；都没有时使用运行目录中的 data1.mdb。"
                     "几台收银台共用一个数据库服务器时，本店设置在各台相同。"),
      40, 80);
  // Starts empty and is kept in p so that the location can be filled in later. It sits at 48, just
  // below the note, which ends at 4 + 40 = 44.
  p.databaseLabel = MakeLabel(database, QStringLiteral("数据库位置"), QString(), 16, 48, 728, 24);
  PlaceInSection(p, OptionsSection::Database, database, SettingScope::Till);
}

}  // namespace ui
