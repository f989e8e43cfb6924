#include "spreadsheets/zip_parts.h"

#include <zip.h>

#include <QFile>

namespace spreadsheets {

namespace {

zip_t *Archive(void *archive) { return static_cast<zip_t *>(archive); }

bool IsPasswordError(int code) {
  return code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD;
}

// Closes the part on every way out of Read.
struct PartFile {
  zip_file_t *file = nullptr;
  ~PartFile() {
    if (file != nullptr) zip_fclose(file);
  }
};

}  // namespace

std::unique_ptr<ZipParts> ZipParts::Open(const QString &path, qint64 unpackedBudget,
                                         int *zipError) {
  int code = ZIP_ER_OK;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (archive == nullptr) {
    if (zipError != nullptr) *zipError = code;
    return nullptr;
  }
  return std::unique_ptr<ZipParts>(new ZipParts(archive, unpackedBudget));
}

ZipParts::ZipParts(void *archive, qint64 unpackedBudget)
    : m_archive(archive), m_budget(unpackedBudget) {}

ZipParts::~ZipParts() { zip_discard(Archive(m_archive)); }

qint64 ZipParts::Locate(const QString &name) const {
  // Part names compare without case in a package; some writers differ from the names their
  // relationships give.
  return zip_name_locate(Archive(m_archive), name.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool ZipParts::Has(const QString &name) const { return Locate(name) >= 0; }

ZipParts::Outcome ZipParts::Read(const QString &name, const TokenHandler &handle) {
  m_where = name;
  const qint64 index = Locate(name);
  if (index < 0) return Outcome::Missing;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(Archive(m_archive), index, 0, &stat) != 0) return Outcome::Damaged;
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    return Outcome::Encrypted;
  }
  // The size the zip declares refuses an honest bomb at once; the count below catches a
  // part that lies about it.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(m_budget)) {
    return Outcome::TooLarge;
  }
  PartFile part;
  part.file = zip_fopen_index(Archive(m_archive), index, 0);
  if (part.file == nullptr) {
    const int code = zip_error_code_zip(zip_get_error(Archive(m_archive)));
    return IsPasswordError(code) ? Outcome::Encrypted : Outcome::Damaged;
  }

  QXmlStreamReader xml;
  QByteArray block(64 * 1024, Qt::Uninitialized);
  bool allRead = false;
  bool enough = false;
  auto readBlock = [&]() -> std::optional<Outcome> {
    const zip_int64_t n = zip_fread(part.file, block.data(), block.size());
    if (n < 0) return Outcome::Damaged;  // inflating failed, or the checksum does not match
    if (n == 0) {
      allRead = true;
      return std::nullopt;
    }
    m_budget -= n;
    if (m_budget < 0) return Outcome::TooLarge;
    if (!enough) xml.addData(QByteArray(block.constData(), n));
    return std::nullopt;
  };

  while (!enough) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::Invalid) {
      if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !allRead) {
        if (const auto failed = readBlock()) return *failed;
        continue;
      }
      m_where = QStringLiteral("%1 第 %2 行").arg(name).arg(xml.lineNumber());
      return Outcome::Damaged;
    }
    // A package's parts never declare a document type; one that does is not from a
    // spreadsheet program and may carry entity tricks.
    if (token == QXmlStreamReader::DTD) return Outcome::Damaged;
    if (token == QXmlStreamReader::EndDocument) break;
    switch (handle(xml)) {
      case Step::Continue:
        break;
      case Step::Enough:
        enough = true;
        break;
      case Step::Refuse:
        return Outcome::Refused;
    }
  }
  // The rest is unpacked too, though not parsed: only at the end does the zip's checksum
  // tell whether what was read is what was written.
  enough = true;
  while (!allRead) {
    if (const auto failed = readBlock()) return *failed;
  }
  return Outcome::Read;
}

}  // namespace spreadsheets
