/*
 * Lays out a label for each goods in turn and stops at the first that does not fit, naming the
 * goods and the text in the problem. The caller gets either all the layouts or a problem with
 * none.
 */
#include "labels/label_batch.h"

namespace labels {

QString TooSmallText(const LabelTemplate &labelTemplate, const QString &goodsName,
                     const QString &what) {
  return QStringLiteral("错误：%1的价签放不下“%2”的%3，请换用更大的模板。")
      .arg(labelTemplate.name, goodsName, what);
}

LabelBatch LayOutLabels(const QList<LabelGoods> &goods, const LabelTemplate &labelTemplate,
                        const MemberPriceRule &memberPrice, const QDate &date, int dotsPerMm) {
  LabelBatch batch;
  batch.layouts.reserve(goods.size());
  for (const LabelGoods &g : goods) {
    QString what;
    const std::optional<LabelLayout> layout =
        LayOutLabel(ContentOf(g, memberPrice, date), labelTemplate.labelWidth,
                    labelTemplate.labelHeight, dotsPerMm, &what);
    if (!layout) {
      // Drops the layouts already made, so a caller cannot print the goods before the failing one.
      batch.layouts.clear();
      batch.problem = TooSmallText(labelTemplate, g.name, what);
      return batch;
    }
    batch.layouts.append(*layout);
  }
  return batch;
}

}  // namespace labels
