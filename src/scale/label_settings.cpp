// The shop's scale-label settings in 店铺设置: the layout (or "关闭") and the flags.
#include "scale/label_flags.h"
#include "scale/label_format.h"
#include "scale/scale_label.h"
#include "store/shop_settings.h"

namespace scale {

namespace {
const QString FormatItem = QStringLiteral("计重/标签格式");
const QString FlagsItem = QStringLiteral("计重/标签标志位");
}  // namespace

LabelSettings ReadLabelSettings(store::Database &db) {
  LabelSettings settings;
  const std::optional<LabelFormat> format =
      LabelFormatOfKey(store::ReadShopSetting(db, FormatItem).value_or(NoLabelsKey));
  settings.enabled = format.has_value();
  settings.format = format.value_or(LabelFormat::Amount13);
  const std::optional<QString> flags = store::ReadShopSetting(db, FlagsItem);
  // Flags that no longer read (written by hand into the table) make no code a label: better a
  // label "not found" than ordinary goods taken for labels.
  settings.flags = flags ? ParseLabelFlags(*flags).value_or(QStringList()) : DefaultLabelFlags();
  return settings;
}

void WriteLabelSettings(store::Database &db, const LabelSettings &settings) {
  const auto write = [&] {
    store::WriteShopSetting(db, FormatItem,
                            settings.enabled ? LabelFormatKey(settings.format) : NoLabelsKey);
    store::WriteShopSetting(db, FlagsItem, LabelFlagsText(settings.flags));
  };
  // Both items land together, or neither: a till never reads a new layout with old flags.
  if (db.InTransaction()) {
    write();
    return;
  }
  const QString failure = store::RunInTransaction(db, write);
  if (!failure.isEmpty()) throw store::DbError(failure);
}

}  // namespace scale
