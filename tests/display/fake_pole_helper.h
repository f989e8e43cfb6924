#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A serial line whose far end the test holds (a pseudo-terminal): what the program writes to
// the port arrives at the master side, as a pole display would get it.
struct FakePole {
  int master = -1;
  int slave = -1;
  QString path;
  QByteArray received;

  FakePole() {
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) qFatal("openpty failed");
    termios raw {};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    path = QString::fromLocal8Bit(name);
  }
  ~FakePole() {
    Unplug();
    if (slave >= 0) ::close(slave);
  }
  FakePole(const FakePole &) = delete;
  FakePole &operator=(const FakePole &) = delete;

  // Everything the display got so far, the program's events run first.
  QByteArray Bytes() {
    QCoreApplication::processEvents();
    char buffer[4096];
    for (;;) {
      const ssize_t n = master >= 0 ? ::read(master, buffer, sizeof buffer) : -1;
      if (n <= 0) break;
      received += QByteArray(buffer, int(n));
    }
    return received;
  }
  void Forget() {
    Bytes();
    received.clear();
  }
  // The device goes away under the open port.
  void Unplug() {
    if (master >= 0) ::close(master);
    master = -1;
  }
};
