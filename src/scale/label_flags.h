#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The flags (the first two digits) of the shop's scale labels, as the owner types them on
// the options page and as 店铺设置 keeps them: "20-29", "20,21,27", or both mixed ("02,20-25").
namespace scale {

// The flags of a typed or stored text, ascending, each once; nothing when the text is no
// list of flags, with *error set to the "错误：…" that says why.
std::optional<QStringList> ParseLabelFlags(const QString &text, QString *error = nullptr);
// The one text form of a list of flags: ascending, three or more in a row as a range
// ("20-29"), the rest separated by commas ("20,21,27").
QString LabelFlagsText(const QStringList &flags);
// 20 … 29, the flags a label scale prints unless it is set otherwise.
QStringList DefaultLabelFlags();

}  // namespace scale
