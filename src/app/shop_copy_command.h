#pragma once

#include <QString>

// kassimo --copy-to URI [--data-dir DIR]: the shop's data1.mdb copied into an empty
// PostgreSQL database from a terminal, with a progress line and a closing line. It opens
// no window, so it runs where there is no display.
namespace app {

// Copies the data1.mdb of runDirectory to the server at uri; returns the exit code (0 when
// every record arrived). The URI's password is never printed.
int RunShopCopy(const QString &runDirectory, const QString &uri);

}  // namespace app
