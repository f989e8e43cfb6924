#pragma once

#include <QString>

// Several values packed into one text: each field is followed by FieldSeparator and each
// record by RecordSeparator; SplitText takes them apart again.
namespace store {

inline const QString FieldSeparator = QStringLiteral("^&%$");
inline const QString RecordSeparator = QStringLiteral("*&￥#");

// Booleans stored as text.
inline const QString TrueText = QStringLiteral("真");
inline const QString FalseText = QStringLiteral("假");

}  // namespace store
