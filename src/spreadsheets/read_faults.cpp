/*
 * Turns a fault kind, a path and a detail string into one finished sentence for the user. One
 * switch picks the wording and the common prefix is joined on at the end. What the detail must
 * hold depends on the kind: a byte count for the two size faults, ready text for others, and
 * nothing where the sentence names just the file.
 */
#include "spreadsheets/read_faults.h"

#include <QFileInfo>

namespace spreadsheets {

namespace {

// Rounds down: 157286400 bytes gives 150, and one byte over 100 MB still gives 100. Text that is
// not a number counts as 0.
QString Megabytes(const QString &bytes) {
  return QString::number(bytes.toLongLong() / (1024 * 1024));
}

}  // namespace

QString ReadFaultMessage(ReadFault fault, const QString &path, const QString &detail) {
  const QString file = QStringLiteral("“%1”").arg(QFileInfo(path).fileName());
  QString text;
  // There is no default case, so a kind added without a case here would yield the bare prefix.
  switch (fault) {
    case ReadFault::CannotOpen:
      // Both values go in through one arg call, so a file name that itself contains %2 is left as
      // it is.
      text = QStringLiteral("无法打开文件%1：%2。").arg(file, detail);
      break;
    case ReadFault::FileTooLarge:
      // The 100 MB is written out here and has to change together with MaxSpreadsheetBytes.
      text = QStringLiteral("文件%1太大（%2 MB），表格文件最大 100 MB，没有读取。")
                 .arg(file, Megabytes(detail));
      break;
    case ReadFault::PasswordProtected:
      text = QStringLiteral(
                 "文件%1受密码保护，无法读取；请在表格程序中取消密码并另存为 .xlsx "
                 "后再试。")
                 .arg(file);
      break;
    case ReadFault::OldOfficeFile:
      text = QStringLiteral(
                 "文件%1是旧版 Excel（.xls）或其他 Office 文件，不是 .xlsx；请在表格"
                 "程序中另存为 .xlsx 后再试。")
                 .arg(file);
      break;
    case ReadFault::NotSpreadsheet:
      text = QStringLiteral("文件%1不是 .xlsx 表格文件。").arg(file);
      break;
    case ReadFault::NotWorkbook:
      text = QStringLiteral("文件%1是压缩包，但不是 .xlsx 工作簿。").arg(file);
      break;
    case ReadFault::BinaryWorkbook:
      text = QStringLiteral("文件%1是二进制工作簿（.xlsb），请在表格程序中另存为 .xlsx 后再试。")
                 .arg(file);
      break;
    case ReadFault::Damaged:
      // Without a detail the brackets are dropped, so the sentence never shows an empty pair.
      text = detail.isEmpty() ? QStringLiteral("文件%1已损坏，无法读取。").arg(file)
                              : QStringLiteral("文件%1已损坏，无法读取（%2）。").arg(file, detail);
      break;
    case ReadFault::NoWorksheet:
      text = QStringLiteral("文件%1中没有工作表。").arg(file);
      break;
    case ReadFault::UnpacksTooLarge:
      text = QStringLiteral("文件%1解压后超过 %2 MB，没有读取。").arg(file, Megabytes(detail));
      break;
    case ReadFault::TooManyCells:
      text = QStringLiteral("文件%1的工作表超过 %2 个单元格，没有读取。").arg(file, detail);
      break;
    case ReadFault::UncachedFormula:
      text = QStringLiteral(
                 "文件%1的单元格 %2 是公式，文件中没有它的计算结果；请在表格程序中"
                 "打开并保存后再试。")
                 .arg(file, detail);
      break;
    case ReadFault::BadCellReference:
      text = QStringLiteral("文件%1已损坏，无法读取（单元格位置“%2”无效）。").arg(file, detail);
      break;
  }
  return QStringLiteral("错误：") + text;
}

}  // namespace spreadsheets
