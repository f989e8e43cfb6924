#pragma once

#include <QDateTime>
#include <QString>

#include "store/database.h"

// The record of an action that needed a right or an owner's word: who did it, who approved it,
// what it was and on which document. One routine writes them all, so the owner reads one list.
namespace operators {

struct ActionRecord {
  QDateTime time;
  QString operatorName;  // who did it; empty in a shop without accounts
  QString approvedBy;    // the owner who approved it at the till; empty when nobody had to
  QString action;        // short kind: "授权", "重置会员密码", "重打小票" ...
  QString documentNumber;  // the sale, receipt or card it concerns; may be empty
  QString details;       // what exactly, for a person reading the list
};

// Writes one record; joins the caller's transaction when one is open, else runs in its own.
// Throws store::DbError when it cannot be written.
void RecordAction(store::Database &db, const ActionRecord &record);

// Every record in the order written (oldest first).
QList<ActionRecord> ListActionRecords(store::Database &db);

}  // namespace operators
