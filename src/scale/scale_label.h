#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/database.h"

// The barcodes the shop's label scale (条码秤) prints: a flag of two digits, the goods' scale
// number (PLU, five digits), then the amount in fen and/or the weight in grams, and an EAN
// check digit. Which of the common layouts the shop's scale prints, and which flags it uses,
// is the shop's setting (the same at every till), kept in 店铺设置.
namespace scale {

enum class LabelFormat {
  Amount13,           // flag(2) PLU(5) amount in fen(5) check(1)
  Weight13,           // flag(2) PLU(5) weight in grams(5) check(1)
  AmountAndWeight18,  // flag(2) PLU(5) amount in fen(5) weight in grams(5) check(1)
};

struct LabelSettings {
  bool enabled = false;     // the shop sells by scale labels at all
  LabelFormat format = LabelFormat::Amount13;
  QStringList flags;        // two-digit flags, e.g. "20" … "29"
};

LabelSettings ReadLabelSettings(store::Database &db);
// Throws store::DbError when it cannot be written.
void WriteLabelSettings(store::Database &db, const LabelSettings &settings);

// What a scanned code says as a scale label.
struct ScaleLabel {
  int plu = 0;
  std::optional<qint64> amountFen;  // on the amount layouts
  std::optional<qint64> grams;      // on the weight layouts
};

struct LabelReading {
  // False when the code is no label of the shop's (labels off, another length, another flag):
  // then it is looked up as an ordinary barcode.
  bool isLabel = false;
  // A label of the shop's that cannot be used: "错误：…" (wrong check digit, a zero weight…).
  QString error;
  ScaleLabel label;
};

LabelReading ReadScaleLabel(const QString &code, const LabelSettings &settings);

}  // namespace scale
