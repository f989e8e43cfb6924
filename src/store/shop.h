#pragma once

#include <QDir>
#include <QString>

#include "store/database.h"
#include "store/ini_file.h"

// What every panel works on: the open database and the run directory with its files.
namespace store {

struct Shop {
  Database &db;
  QString runDirectory;
  // This till's number among the tills of the database (store/till_registry.h): the key of
  // the summary rows it writes. 1 on a shop file, which only one till uses.
  int tillId = 1;

  QString FilePath(const QString &name) const { return QDir(runDirectory).filePath(name); }
  QString ConfigPath() const { return FilePath(QStringLiteral("config.ini")); }
  QString ReadConfig(const QString &section, const QString &key,
                     const QString &defaultValue = QString()) const {
    return ReadIni(ConfigPath(), section, key, defaultValue);
  }
  bool WriteConfig(const QString &section, const QString &key, const QString &value) const {
    return WriteIni(ConfigPath(), section, key, value);
  }
};

// config.ini sections.
inline const QString RunSection = QStringLiteral("运行环境");
inline const QString ColumnWidthSection = QStringLiteral("列表间距");
inline const QString OptionSection = QStringLiteral("选项");

}  // namespace store
