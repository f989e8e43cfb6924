// The .xlsx writer, loaded the first time a list is exported as a workbook: the program
// starts without it and the zip and crypto libraries it brings.
#include <xlsxwriter.h>

#include <QByteArray>

#include "store/deferred_library.h"

namespace {

// The library object is built on the first call, not at program start, and every later call gets
// the same one. The entries below and Problem() all go through this function, so they share one
// library and whatever error text it holds. C++ guarantees that a function-local static is
// initialised once, even when two threads arrive together.
store::DeferredLibrary &Writer() {
  static store::DeferredLibrary library(KASSIMO_XLSXWRITER_SONAME);
  return library;
}

// Why no workbook could be made, as the writer's own error text would say it.
char *Problem() {
  // The caller gets a bare char pointer, so the bytes must outlive the call; a local QByteArray
  // would leave the pointer dangling. Being static, the text is fetched and converted on the first
  // call only, and later calls return that same buffer. data() is used rather than constData()
  // because lxw_strerror, which hands this text on, returns a non-const char *.
  static QByteArray text = Writer().Problem().toUtf8();
  return text.data();
}

}  // namespace

// Each entry gives the library, the return type, the function's name, its parameters, the same
// parameters as call arguments, and a closing value that fits the return type. That value reads as
// failure to a caller: nullptr for a pointer, LXW_ERROR_CREATING_XLSX_FILE for an lxw_error,
// void() where nothing is returned. lxw_strerror closes with Problem() instead, so there the text
// itself carries the reason. Arguments must stand in the order of the parameters.
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_workbook *, workbook_new, (const char *filename), (filename), nullptr)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_workbook *, workbook_new_opt,
                          (const char *filename, lxw_workbook_options *options), (filename, options), nullptr)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_worksheet *, workbook_add_worksheet,
                          (lxw_workbook * workbook, const char *sheetname), (workbook, sheetname), nullptr)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_format *, workbook_add_format, (lxw_workbook * workbook), (workbook),
                          nullptr)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_error, workbook_close, (lxw_workbook * workbook), (workbook),
                          LXW_ERROR_CREATING_XLSX_FILE)
KASSIMO_DEFERRED_FUNCTION(Writer(), void, format_set_bold, (lxw_format * format), (format), void())
KASSIMO_DEFERRED_FUNCTION(Writer(), void, format_set_num_format, (lxw_format * format, const char *num_format),
                          (format, num_format), void())
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_error, worksheet_set_column,
                          (lxw_worksheet * worksheet, lxw_col_t first_col, lxw_col_t last_col, double width,
                           lxw_format *format),
                          (worksheet, first_col, last_col, width, format), LXW_ERROR_CREATING_XLSX_FILE)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_error, worksheet_write_string,
                          (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, const char *string,
                           lxw_format *format),
                          (worksheet, row, col, string, format), LXW_ERROR_CREATING_XLSX_FILE)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_error, worksheet_write_number,
                          (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, double number,
                           lxw_format *format),
                          (worksheet, row, col, number, format), LXW_ERROR_CREATING_XLSX_FILE)
KASSIMO_DEFERRED_FUNCTION(Writer(), lxw_error, worksheet_write_datetime,
                          (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col, lxw_datetime *datetime,
                           lxw_format *format),
                          (worksheet, row, col, datetime, format), LXW_ERROR_CREATING_XLSX_FILE)
KASSIMO_DEFERRED_FUNCTION(Writer(), void, worksheet_freeze_panes,
                          (lxw_worksheet * worksheet, lxw_row_t row, lxw_col_t col), (worksheet, row, col),
                          void())
KASSIMO_DEFERRED_FUNCTION(Writer(), char *, lxw_strerror, (lxw_error error_num), (error_num), Problem())
