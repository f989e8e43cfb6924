#pragma once

#include <QString>

#include "scale/scale_label.h"

// The worked example the options page shows beside the chosen layout: a label code the shop's
// scale would print, check digit computed, and what each part of it means.
namespace scale {

// PLU 00123 weighed at 1.235 kg for 12.34 元, under flag (two digits; "20" when it is not).
QString LabelExampleCode(LabelFormat format, const QString &flag);
// "例：2000123012346（校验位 6）" and below it "标志 20，PLU 00123，金额 12.34 元".
QString LabelExampleText(LabelFormat format, const QString &flag);
// The example's line when labels are off.
inline const QString NoLabelsExample =
    QStringLiteral("不读条码秤标签：扫描的条码都按普通商品条码查找。");

}  // namespace scale
