/*
 * Decides from the session's rights whether cost may be seen, and empties cost cells in rows
 * already built as text.
 */
#include "operators/cost_cells.h"

namespace operators {

bool MayShowCost(const Session &session) { return session.Allows(Right::SeeProfit); }

void BlankCostCells(QList<QStringList> &rows, const QList<int> &costColumns) {
  for (QStringList &row : rows) {
    for (const int column : costColumns) {
      // Cells are emptied, not removed, so later columns keep their positions.
      if (column >= 0 && column < row.size()) row[column].clear();
    }
  }
}

void HideCostFrom(const Session &session, QList<QStringList> &rows,
                  const QList<int> &costColumns) {
  if (!MayShowCost(session)) BlankCostCells(rows, costColumns);
}

}  // namespace operators
