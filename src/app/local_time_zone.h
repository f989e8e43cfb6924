#pragma once

// Every stored moment is read as local time. Without TZ in the environment, the C library
// looks at /etc/localtime again (a file system call) on every local-time conversion, which
// makes reading a year of sales several times slower; naming that same file once lets it keep
// the zone it read. Call before anything converts a time; a TZ already set is kept.
namespace app {

void KeepLocalTimeZone();

}  // namespace app
