#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "labels/label_content.h"
#include "labels/label_goods.h"
#include "labels/label_layout.h"
#include "labels/label_template.h"

// The labels of a print, one per goods, laid out before anything is printed: a goods whose
// texts do not fit the template stops the whole print, so no half batch comes out.
namespace labels {

struct LabelBatch {
  QList<LabelLayout> layouts;  // in the order of the goods
  QString problem;             // "错误：…" when a label does not fit; then no layouts
};

LabelBatch LayOutLabels(const QList<LabelGoods> &goods, const LabelTemplate &labelTemplate,
                        const MemberPriceRule &memberPrice, const QDate &date, int dotsPerMm);

// The "错误：…" for a goods whose what does not fit the template.
QString TooSmallText(const LabelTemplate &labelTemplate, const QString &goodsName,
                     const QString &what);

}  // namespace labels
