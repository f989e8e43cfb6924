#pragma once

#include <QByteArrayView>
#include <QString>

// Money read and written exactly, in whole thousandths of a yuan. Every price, subtotal and
// saving the program stores is written from these, and every figure that is summed or shown
// is read through them, so 199.99 is stored as "199.99" and adds up to the cent.
namespace store {

// The leading decimal number of a stored or typed text (as ReadDouble reads it) in
// thousandths, half a thousandth away from zero. Older versions wrote prices through single
// precision ("199.99001", "1264.18994"): a text with more than three decimals that close to a
// whole cent is read as the price it meant, that cent. Beyond a trillion yuan it is clamped.
qint64 ReadThousandths(const QString &text);
// The same of a stored cell's UTF-8 bytes (Cells::Utf8): ReadThousandths of its text.
qint64 ReadThousandthsUtf8(QByteArrayView utf8);
// Thousandths as stored and shown: no exponent, trailing zeros dropped (199.99, 3.704, 10).
QString ThousandthsText(qint64 thousandths);
// A stored amount as it is shown: as stored, unless an older version wrote it through single
// precision ("199.99001"); then the price it meant ("199.99"). Empty and other texts stay.
QString ShownAmountText(const QString &stored);
// What a stored sale line was charged: its 单项合计, or for a line written without one (by
// another program) its price × quantity to the cent, as the reports always read it.
qint64 LineChargeThousandths(const QString &price, const QString &quantity, const QString &subtotal);
// The same from the stored cells' UTF-8 bytes (Cells::Utf8), without making texts first.
qint64 LineChargeThousandthsUtf8(QByteArrayView price, QByteArrayView quantity,
                                 QByteArrayView subtotal);
// Thousandths rounded half away from zero to whole cents (still in thousandths).
qint64 RoundedToCents(qint64 thousandths);
// Cents of a thousandths amount, half a cent away from zero.
qint64 CentsOfThousandths(qint64 thousandths);
// Thousandths to the cent with both decimals, as a price list reads (1.50, 10.00, -0.30).
QString CentsTextOfThousandths(qint64 thousandths);

}  // namespace store
