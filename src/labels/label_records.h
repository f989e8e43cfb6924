#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "labels/label_goods.h"
#include "store/database.h"

// What the shop's shelf labels say: one record in 价签打印记录 per goods each time its label is
// printed, so the labels out of date are known exactly.
namespace labels {

// One record per goods (barcode, name, the price printed, moment, operator), all in one
// transaction. Returns the empty text, or why nothing was recorded.
QString RecordPrintedLabels(store::Database &db, const QList<LabelGoods> &goods,
                            const QString &operatorName, const QDateTime &moment);

// The price of each goods' newest label.
QHash<GoodsKey, QString> LastPrintedPrices(store::Database &db);

}  // namespace labels
