#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

// A disk that can fail on demand, under every SQLite file the process opens afterwards (the
// database, its write-ahead log, the daily backup copy): once installed it is the default
// file layer, and it passes everything through to the real one until a fault is set. Writes
// then fail as the operating system fails them when the disk is full (SQLITE_FULL) or the
// medium was remounted read-only (SQLITE_IOERR_WRITE); reads fail as on a disk with bad
// sectors (SQLITE_IOERR_READ).
namespace faulty_disk {

enum class Fault { None, DiskFull, ReadOnlyMedium, UnreadableMedium };

inline std::atomic<Fault> &CurrentFault() {
  static std::atomic<Fault> fault{Fault::None};
  return fault;
}
inline std::atomic<int> &FailedWrites() {
  static std::atomic<int> count{0};
  return count;
}
inline void Set(Fault fault) { CurrentFault() = fault; }

namespace detail {

struct File {
  sqlite3_file base;
  sqlite3_file *real;  // the real layer's file, stored right after this one
};

inline sqlite3_vfs *&RealVfs() {
  static sqlite3_vfs *real = nullptr;
  return real;
}

inline sqlite3_file *Real(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

// The error a write gets while a fault is set, or SQLITE_OK to pass it on.
inline int Refusal() {
  switch (CurrentFault().load()) {
    case Fault::DiskFull:
      ++FailedWrites();
      return SQLITE_FULL;
    case Fault::ReadOnlyMedium:
      ++FailedWrites();
      return SQLITE_IOERR_WRITE;
    case Fault::UnreadableMedium:
    case Fault::None:
      break;
  }
  return SQLITE_OK;
}

inline int Close(sqlite3_file *f) {
  sqlite3_file *real = Real(f);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
inline int Read(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset) {
  if (CurrentFault().load() == Fault::UnreadableMedium) return SQLITE_IOERR_READ;
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
inline int Write(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset) {
  if (int rc = Refusal()) return rc;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
inline int Truncate(sqlite3_file *f, sqlite3_int64 size) {
  if (int rc = Refusal()) return rc;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file *f, int flags) {
  if (CurrentFault().load() == Fault::ReadOnlyMedium) return SQLITE_IOERR_FSYNC;
  return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file *f, sqlite3_int64 *size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
inline int Lock(sqlite3_file *f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
inline int Unlock(sqlite3_file *f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
inline int CheckReservedLock(sqlite3_file *f, int *out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
inline int FileControl(sqlite3_file *f, int op, void *arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file *f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
inline int DeviceCharacteristics(sqlite3_file *f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int ShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file *f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file *f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
inline int ShmUnmap(sqlite3_file *f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
inline int Fetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
inline int Unfetch(sqlite3_file *f, sqlite3_int64 offset, void *page) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

inline const sqlite3_io_methods Methods = {
    3,        Close,     Read,       Write,     Truncate,  Sync,       FileSize,
    Lock,     Unlock,    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,   ShmBarrier, ShmUnmap,  Fetch,     Unfetch};

inline int Open(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags) {
  auto *file = reinterpret_cast<File *>(f);
  file->real = reinterpret_cast<sqlite3_file *>(file + 1);
  std::memset(file->real, 0, size_t(RealVfs()->szOsFile));
  const int rc = RealVfs()->xOpen(RealVfs(), name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods ? &Methods : nullptr;
  return rc;
}

}  // namespace detail

// Makes the failing disk the default for every connection opened from now on.
inline void Install() {
  static sqlite3_vfs vfs;
  if (detail::RealVfs()) return;
  detail::RealVfs() = sqlite3_vfs_find(nullptr);
  vfs = *detail::RealVfs();
  vfs.zName = "faulty_disk";
  vfs.szOsFile = int(sizeof(detail::File)) + detail::RealVfs()->szOsFile;
  vfs.xOpen = detail::Open;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace faulty_disk
