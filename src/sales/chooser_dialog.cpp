/*
 * Lets the cashier pick one of several goods and passes the pick on as text. The constructor plays
 * the alert, splits the lookup result into members and shows one row per member, so a row number
 * is also an index into m_members. Button and double click both end in Choose, which hands the
 * member to the callback and closes the window.
 */
#include "sales/chooser_dialog.h"

#include <QFileInfo>

#include "sales/alert_sound_file.h"
#include "sales/alert_sound_loader.h"
#include "sales/sale_line_text.h"
#include "store/column_width_text.h"
#include "ui/column_widths.h"
#include "ui/controls.h"

namespace sales {

namespace {
const QString WidthKey = QStringLiteral("表201");
}

void AlertSound::Play(const QString &path) {
  if (!QFileInfo(path).isFile()) return;
  // Loading is tried once per AlertSound, so a failed load is not repeated at every alert. A
  // missing sound file returns earlier and does not use up the attempt.
  if (!m_loadTried) {
    m_loadTried = true;
    m_player = MakeAlertSoundPlayer(this);
  }
  if (m_player == nullptr) return;
  // The player's class is known only inside its module, so Play is looked up by name at run time.
  // Name and argument type must match the invokable there.
  QMetaObject::invokeMethod(m_player, "Play", Q_ARG(QString, path));
}

ChooserDialog::ChooserDialog(const QString &lookupResult, store::Shop &shop, AlertSound &sound,
                             std::function<void(const QString &)> addSaleLine, QWidget *parent)
    : QDialog(parent), m_shop(shop), m_addSaleLine(std::move(addSaleLine)) {
  setObjectName(QStringLiteral("选择窗口"));
  setWindowTitle(QStringLiteral("请选择商品"));
  setFixedSize(552, 322);
  m_list = ui::Make<ui::ListView>(this, QStringLiteral("超表1"), 8, 8, 529, 216);
  m_list->SetColumns({{QStringLiteral("条码"), 120},
                      {QStringLiteral("名称"), 220},
                      {QStringLiteral("规格"), 100},
                      {QStringLiteral("单价"), 80}});
  m_choose = ui::MakeButton<QPushButton>(this, QStringLiteral("按钮1"), QStringLiteral("选择"), 120,
                                         240, 80, 32);
  m_choose->setEnabled(false);
  auto *cancel = ui::MakeButton<QPushButton>(this, QStringLiteral("按钮2"), QStringLiteral("取消"),
                                             344, 240, 80, 32);
  // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one of
  // them.
  m_choose->setAutoDefault(false);
  cancel->setAutoDefault(false);

  ui::ApplyColumnWidths(
      m_list, store::ReadColumnWidths(m_shop.ReadConfig(store::ColumnWidthSection, WidthKey)));
  sound.Play(AlertSoundFile(m_shop.runDirectory));
  m_members = LookupMembers(lookupResult);
  for (const QString &member : m_members) {
    const std::optional<SaleLine> line = ReadSaleLineText(member);
    // A member that cannot be read still gets a row, a blank one. Skipping it would shift the
    // later rows, and Choose would hand over the wrong goods.
    const SaleLine goods = line.value_or(SaleLine{});
    m_list->Model()->AddRow({goods.barcode, goods.name, goods.packingSize, goods.price});
  }

  // Only a click tells whether something is chosen; the keyboard alone does not enable it.
  connect(m_list, &ui::ListView::RowClicked, this,
          [this] { m_choose->setEnabled(m_list->CurrentRow() >= 0); });
  connect(m_list, &ui::ListView::RowDoubleClicked, this, [this] { Choose(); });
  connect(m_choose, &QPushButton::clicked, this, [this] { Choose(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ChooserDialog::Choose() {
  const int row = m_list->CurrentRow();
  // A double click arrives here without passing the button's enabled state, so the row is checked
  // again.
  if (row < 0 || row >= m_members.size()) return;
  m_addSaleLine(m_members[row]);
  accept();
}

// Both accept and reject end here, so the column widths are saved whether or not something was
// chosen.
void ChooserDialog::done(int result) {
  m_shop.WriteConfig(store::ColumnWidthSection, WidthKey,
                     store::ColumnWidthsText(ui::ColumnWidths(m_list)));
  QDialog::done(result);
}

}  // namespace sales
