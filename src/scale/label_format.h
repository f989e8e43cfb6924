#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "scale/scale_label.h"

// The label layouts as the options page offers them and as 店铺设置 keeps them.
namespace scale {

// 13 or 18 digits.
int LabelLength(LabelFormat format);
// In the order the options page lists them, after "no labels".
QList<LabelFormat> LabelFormats();
QString LabelFormatCaption(LabelFormat format);
inline const QString NoLabelsCaption = QStringLiteral("不使用条码秤标签");

// The stored text of a layout, and back; a text of no layout (another version's, or the
// empty one) reads as none, i.e. labels off.
QString LabelFormatKey(LabelFormat format);
std::optional<LabelFormat> LabelFormatOfKey(const QString &key);
inline const QString NoLabelsKey = QStringLiteral("关闭");

}  // namespace scale
