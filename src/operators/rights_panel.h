#pragma once

#include <QLabel>

#include "operators/session.h"

// The panels' side of the rights check: a refused right is said on the status bar, and the
// caller returns before anything changes.
namespace operators {

inline bool RefusedWithout(const Session &session, Right right, QLabel *statusBar) {
  const QString refusal = session.Require(right);
  if (refusal.isEmpty()) return false;
  statusBar->setText(refusal);
  return true;
}

}  // namespace operators
