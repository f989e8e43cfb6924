#pragma once

#include <QString>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <optional>

// The parts of an .xlsx package (a zip), each read as XML straight from the archive a block at
// a time, so a large sheet is never held unpacked. Every byte unpacked counts against one
// budget for the whole package: a few kilobytes of zip may inflate to gigabytes.
namespace spreadsheets {

class ZipParts {
 public:
  enum class Outcome {
    Read,       // the part was read to its end, or the handler had all it wanted
    Missing,    // no such part
    Damaged,    // the zip data or the XML is broken
    Encrypted,  // the part is encrypted with a zip password
    TooLarge,   // the unpacking budget ran out
    Refused,    // the handler stopped with a reason of its own
  };
  // What a handler says after each token: go on, stop (it has what it needs), or refuse.
  enum class Step { Continue, Enough, Refuse };
  using TokenHandler = std::function<Step(const QXmlStreamReader &)>;

  // The archive at path, or nothing with *zipError set to libzip's error code.
  static std::unique_ptr<ZipParts> Open(const QString &path, qint64 unpackedBudget, int *zipError);
  ~ZipParts();
  ZipParts(const ZipParts &) = delete;
  ZipParts &operator=(const ZipParts &) = delete;

  bool Has(const QString &name) const;
  // Feeds the part's XML to handle, token by token. On Damaged, where() names the line.
  Outcome Read(const QString &name, const TokenHandler &handle);
  QString Where() const { return m_where; }

 private:
  explicit ZipParts(void *archive, qint64 unpackedBudget);
  qint64 Locate(const QString &name) const;

  void *m_archive;  // zip_t, kept out of this header
  qint64 m_budget;
  QString m_where;
};

}  // namespace spreadsheets
