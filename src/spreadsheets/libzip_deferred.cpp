// The zip reader of .xlsx files, loaded the first time a spreadsheet is read: the program
// starts without it and the crypto library it brings.
#include <zip.h>

#include "store/deferred_library.h"

namespace {

// The static is made on the first call, and the wrappers below all share this one object.
store::DeferredLibrary &Zip() {
  static store::DeferredLibrary library(KASSIMO_LIBZIP_SONAME);
  return library;
}

// Sets an error code beside the null handle, as zip_open does, so a caller that reads the code
// finds a value; errorp itself may be null.
zip_t *OpenFailed(int *errorp) {
  if (errorp) *errorp = ZIP_ER_INTERNAL;
  return nullptr;
}

}  // namespace

// The signatures have to agree with zip.h, which declares the same functions. The last argument
// mostly mirrors libzip's own failure results, null for a handle and -1 for a count or index, so
// ordinary error checks cover it. zip_error_code_zip has ZIP_ER_INTERNAL there, the same code
// OpenFailed stores.
KASSIMO_DEFERRED_FUNCTION(Zip(), zip_t *, zip_open, (const char *path, int flags, int *errorp),
                          (path, flags, errorp), OpenFailed(errorp))
KASSIMO_DEFERRED_FUNCTION(Zip(), void, zip_discard, (zip_t * archive), (archive), void())
KASSIMO_DEFERRED_FUNCTION(Zip(), zip_int64_t, zip_name_locate,
                          (zip_t * archive, const char *name, zip_flags_t flags), (archive, name, flags), -1)
KASSIMO_DEFERRED_FUNCTION(Zip(), void, zip_stat_init, (zip_stat_t * stat), (stat), void())
KASSIMO_DEFERRED_FUNCTION(Zip(), int, zip_stat_index,
                          (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *stat),
                          (archive, index, flags, stat), -1)
KASSIMO_DEFERRED_FUNCTION(Zip(), zip_file_t *, zip_fopen_index,
                          (zip_t * archive, zip_uint64_t index, zip_flags_t flags), (archive, index, flags),
                          nullptr)
KASSIMO_DEFERRED_FUNCTION(Zip(), zip_error_t *, zip_get_error, (zip_t * archive), (archive), nullptr)
KASSIMO_DEFERRED_FUNCTION(Zip(), int, zip_error_code_zip, (const zip_error_t *error), (error), ZIP_ER_INTERNAL)
KASSIMO_DEFERRED_FUNCTION(Zip(), zip_int64_t, zip_fread, (zip_file_t * file, void *buffer, zip_uint64_t bytes),
                          (file, buffer, bytes), -1)
KASSIMO_DEFERRED_FUNCTION(Zip(), int, zip_fclose, (zip_file_t * file), (file), 0)
