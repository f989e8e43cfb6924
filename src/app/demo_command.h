#pragma once

#include <QString>

// kassimo --demo DIR: a new run directory filled with the demo shop (app/demo_shop.h), with a
// progress line per step on the terminal. It opens no window and writes the SQLite file
// data1.mdb of DIR.
namespace app {

// A directory that already holds a shop (data1.mdb or config.ini) is refused untouched.
inline const QString DemoRefusedText = QStringLiteral(
    "错误：目录 %1 中已有商店（data1.mdb 或 config.ini），演示商店不会覆盖它；"
    "请换一个新的目录。");

// Returns the exit code: 0 when the whole demo shop was written.
int RunDemoCommand(const QString &directory);

}  // namespace app
