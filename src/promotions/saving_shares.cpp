/*
 * Splits one saving over the covered lines in proportion to their charges, giving the last line
 * the remainder so the sum stays exact.
 */
#include "promotions/saving_shares.h"

#include "store/exact_money.h"

namespace promotions {

QList<qint64> ShareOverLines(qint64 saving, const QList<qint64> &charges, const QList<int> &covered) {
  QList<qint64> shares(charges.size(), 0);
  QList<int> lines;
  qint64 base = 0;
  for (const int k : covered) {
    // Positions out of range or repeated are skipped, so no charge enters the base twice.
    if (k < 0 || k >= charges.size() || lines.contains(k)) continue;
    lines.append(k);
    base += charges[k];
  }
  if (lines.isEmpty() || saving == 0) return shares;
  qint64 left = saving;
  for (int i = 0; i + 1 < lines.size(); ++i) {
    const int k = lines[i];
    // Evenly when the covered lines cost nothing (all free pieces); else by their charge.
    const double part = base != 0 ? double(saving) * double(charges[k]) / double(base)
                                  : double(saving) / double(lines.size());
    // Saving 1000 over three charges of 1000 gives 330, 330 and, from what is left, 340.
    const qint64 share = store::RoundedToCents(qint64(part >= 0 ? part + 0.5 : part - 0.5));
    shares[k] = share;
    left -= share;
  }
  shares[lines.last()] = left;
  return shares;
}

}  // namespace promotions
