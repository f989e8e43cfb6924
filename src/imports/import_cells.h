#pragma once

#include <QString>
#include <optional>

#include "weighed/weighed_goods.h"

// Reading the value cells of an import row: prices exactly in thousandths of a yuan,
// quantities, and the 计重 cell. Each reader gives the value or the reason (without
// "错误："), which the row's refusal shows.
namespace imports {

struct PriceCell {
  std::optional<qint64> thousandths;  // nothing for an empty cell
  QString problem;                    // why the cell is no price
};

// "12", "12.5", "¥1,299.00"; a spreadsheet's binary noise (12.299999999999999) is the price
// it shows. Not a number, below zero, more than three decimals, beyond a billion yuan: a
// problem naming the field (title); zero only where zeroAllowed (a purchase price of a gift).
PriceCell ReadPriceCell(const QString &cell, const QString &title, bool zeroAllowed);

struct QuantityCell {
  QString quantity;  // "" for an empty cell or 0; else as stored: 12, or a weight 1.25
  QString problem;
};

// Goods by the piece count whole pieces; weighed goods a weight of their unit, checked as a
// weight typed at the purchase form. Zero takes nothing in; below zero is refused.
QuantityCell ReadQuantityCell(const QString &cell, bool weighedGoods);

struct WeighedCell {
  enum Kind { Keep, ByThePiece, Weighed } kind = Keep;
  std::optional<weighed::WeightUnit> unit;  // when the cell names it
  QString problem;
};

// Empty keeps what is stored; 是/否 (1/0, Y/N, 计重 …) or a unit (kg, 公斤, 千克, 斤, g, 克).
WeighedCell ReadWeighedCell(const QString &cell);

}  // namespace imports
