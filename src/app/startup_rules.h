#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

// The pure rules of start-up, kept apart from the window so they are tested directly.
namespace app {

inline const QString UpdateMarker = QStringLiteral("Kassimopc单机免费版本更新验证:");
inline const QString NoticeMarker = QStringLiteral("Kassimopc单机免费版本公告:");
inline const QString UpdateFlag = QStringLiteral("更新");

// The text between the first left marker and the next right marker after it; "#引号" in a
// marker stands for a double quote. Empty when either is missing.
QString TextBetween(const QString &page, QString left, QString right);

// The smallest main window.
inline constexpr int MinimumWindowWidth = 800;
inline constexpr int MinimumWindowHeight = 695;

// Start-up size and place of the main window on a screen of the given size.
QRect StartWindowGeometry(const QSize &screen);

// The product page to open in the browser, from the setting "官网地址": only a well-formed
// http or https address; anything else (a file, a program, a script) gives an empty URL.
QUrl ProductPageUrl(const QString &setting);

// The update-notice page, fetched once with a short time-out; empty on any failure or
// when no address is set.
QString FetchNoticePage(const QString &address, int timeoutMs = 3000);

}  // namespace app
