// The PostgreSQL client library, loaded the first time the program talks to a server: a shop
// on its SQLite file never loads it, nor the TLS, Kerberos and LDAP libraries it brings.
#include <libpq-fe.h>

#include <QByteArray>

#include "store/deferred_library.h"

namespace {

// Hands out the one library object that the entry points below and Problem() share, so they all
// work on the same load and report the same failure. It is a function-local static, not a global:
// it is built when control first reaches it, so a call made while other globals are still being
// initialised finds it ready.
store::DeferredLibrary &Pq() {
  // Built once, even if several threads arrive here together, because C++ makes the others wait
  // for the first. The library's name is a macro, so it is fixed at compile time.
  static store::DeferredLibrary library(KASSIMO_LIBPQ_SONAME);
  // The reference stays good until static objects are destroyed at exit, so a destructor that runs
  // later than that must not come back here.
  return library;
}

// Why nothing works, for the error message asked of a connection that was never made.
char *Problem() {
  // Taken once, on the first call, and kept for the rest of the run: a different reason arising
  // later would not show up here. It has to be static because the caller gets a bare pointer into
  // it, as PQerrorMessage gives, and nobody frees that.
  static QByteArray text = Pq().Problem().toUtf8();
  // The pointer is to zero-terminated UTF-8 and is writable only because libpq's signatures ask
  // for char *. Every caller shares these bytes, so they are to be read and not changed.
  return text.data();
}

// A connection info parse that cannot happen says why; PQfreemem of the text does nothing
// then, as the library is missing.
PQconninfoOption *ParseFailed(char **errmsg) {
  // The caller may pass null when it does not want the reason, and then only the null result tells
  // it of the failure.
  if (errmsg) *errmsg = Problem();
  // Null together with a set message is how libpq itself reports a bad connection string, so a
  // caller's ordinary error branch handles this case too.
  return nullptr;
}

}  // namespace

KASSIMO_DEFERRED_FUNCTION(Pq(), PGconn *, PQconnectdbParams,
                          (const char *const *keywords, const char *const *values, int expand_dbname),
                          (keywords, values, expand_dbname), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), PGPing, PQpingParams,
                          (const char *const *keywords, const char *const *values,
                           int expand_dbname),
                          (keywords, values, expand_dbname), PQPING_NO_ATTEMPT)
KASSIMO_DEFERRED_FUNCTION(Pq(), void, PQfinish, (PGconn * conn), (conn), void())
KASSIMO_DEFERRED_FUNCTION(Pq(), ConnStatusType, PQstatus, (const PGconn *conn), (conn), CONNECTION_BAD)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQerrorMessage, (const PGconn *conn), (conn), Problem())
KASSIMO_DEFERRED_FUNCTION(Pq(), PQconninfoOption *, PQconninfoParse, (const char *conninfo, char **errmsg),
                          (conninfo, errmsg), ParseFailed(errmsg))
KASSIMO_DEFERRED_FUNCTION(Pq(), PQconninfoOption *, PQconninfo, (PGconn * conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), void, PQconninfoFree, (PQconninfoOption * connOptions), (connOptions), void())
KASSIMO_DEFERRED_FUNCTION(Pq(), void, PQfreemem, (void *ptr), (ptr), void())
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQdb, (const PGconn *conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQuser, (const PGconn *conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQpass, (const PGconn *conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQhost, (const PGconn *conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQport, (const PGconn *conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), const char *, PQparameterStatus, (const PGconn *conn, const char *paramName),
                          (conn, paramName), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQserverVersion, (const PGconn *conn), (conn), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQsocket, (const PGconn *conn), (conn), -1)
KASSIMO_DEFERRED_FUNCTION(Pq(), PGTransactionStatusType, PQtransactionStatus, (const PGconn *conn), (conn),
                          PQTRANS_UNKNOWN)
KASSIMO_DEFERRED_FUNCTION(Pq(), PQnoticeProcessor, PQsetNoticeProcessor,
                          (PGconn * conn, PQnoticeProcessor proc, void *arg), (conn, proc, arg), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQresetStart, (PGconn * conn), (conn), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), PostgresPollingStatusType, PQresetPoll, (PGconn * conn), (conn),
                          PGRES_POLLING_FAILED)
KASSIMO_DEFERRED_FUNCTION(Pq(), PGresult *, PQexec, (PGconn * conn, const char *query), (conn, query), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQsendQuery, (PGconn * conn, const char *query), (conn, query), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQsendQueryParams,
                          (PGconn * conn, const char *command, int nParams, const Oid *paramTypes,
                           const char *const *paramValues, const int *paramLengths,
                           const int *paramFormats, int resultFormat),
                          (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats,
                           resultFormat),
                          0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQsendPrepare,
                          (PGconn * conn, const char *stmtName, const char *query, int nParams,
                           const Oid *paramTypes),
                          (conn, stmtName, query, nParams, paramTypes), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQsendQueryPrepared,
                          (PGconn * conn, const char *stmtName, int nParams, const char *const *paramValues,
                           const int *paramLengths, const int *paramFormats, int resultFormat),
                          (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat),
                          0)
KASSIMO_DEFERRED_FUNCTION(Pq(), PGresult *, PQgetResult, (PGconn * conn), (conn), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQconsumeInput, (PGconn * conn), (conn), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQisBusy, (PGconn * conn), (conn), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQputCopyData, (PGconn * conn, const char *buffer, int nbytes),
                          (conn, buffer, nbytes), -1)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQputCopyEnd, (PGconn * conn, const char *errormsg), (conn, errormsg), -1)
KASSIMO_DEFERRED_FUNCTION(Pq(), ExecStatusType, PQresultStatus, (const PGresult *res), (res),
                          PGRES_FATAL_ERROR)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQresultErrorField, (const PGresult *res, int fieldcode),
                          (res, fieldcode), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), void, PQclear, (PGresult * res), (res), void())
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQntuples, (const PGresult *res), (res), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQnfields, (const PGresult *res), (res), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQfname, (const PGresult *res, int field_num), (res, field_num), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQgetvalue, (const PGresult *res, int tup_num, int field_num),
                          (res, tup_num, field_num), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQgetlength, (const PGresult *res, int tup_num, int field_num),
                          (res, tup_num, field_num), 0)
KASSIMO_DEFERRED_FUNCTION(Pq(), int, PQgetisnull, (const PGresult *res, int tup_num, int field_num),
                          (res, tup_num, field_num), 1)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQcmdStatus, (PGresult * res), (res), nullptr)
KASSIMO_DEFERRED_FUNCTION(Pq(), char *, PQcmdTuples, (PGresult * res), (res), nullptr)
