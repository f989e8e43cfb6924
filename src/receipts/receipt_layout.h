#pragma once

#include <QStringList>

#include "payments/cash_up.h"
#include "receipts/receipt.h"
#include "receipts/receipt_options.h"

// Receipts as lines of text for a paper width: the same lines go to a thermal printer (in
// GB18030), to a system printer and into the preview picture.
namespace receipts {

// width: characters per line as GB18030 bytes (LineWidth).
QStringList ReceiptLines(const Receipt &receipt, const ReceiptSettings &settings);
QStringList CashUpLines(const payments::CashUp &cashUp, const ReceiptSettings &settings);
// A report of caption and value rows under the shop's name and title (the cash-up, a
// shift's report); a row of two empty texts draws a rule.
QStringList RowLines(const QString &title, const store::Rows &rows,
                     const ReceiptSettings &settings);

// A made-up sale for the preview on the options page.
Receipt SampleReceipt();

// Helpers of the layout: a caption left, a value right, filling the width; text centred;
// text cut into pieces no wider than width (a Chinese character is never split).
QString Spread(const QString &left, const QString &right, int width);
QString Centred(const QString &text, int width);
QStringList Wrapped(const QString &text, int width);

}  // namespace receipts
