#pragma once

#include <QString>

// Asking a PostgreSQL server whether it is there, without logging in: a till selling offline
// looks every so often, and must never hang on a link that swallows what it sends.
namespace store {

// Whether the server at uri (a libpq URI) accepts connections, found within seconds (at
// least 2, libpq's shortest connection time-out) however the network behaves: a silent
// link, a name that takes long to look up, an address of several hosts. Nothing is logged in
// and no statement is run. Safe on any thread.
bool ServerAnswersPing(const QString &uri, int seconds);

}  // namespace store
