#pragma once

#include <QByteArray>
#include <QString>
#include <QtTest>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "scale/counter_scale_settings.h"

// A serial line whose far end the test holds (a pseudo-terminal): what it writes into the
// master side arrives at the port as a counter scale's bytes would.
struct FakeScale {
  int master = -1;
  int slave = -1;
  QString path;

  FakeScale() {
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) qFatal("openpty failed");
    termios raw {};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    path = QString::fromLocal8Bit(name);
  }
  ~FakeScale() {
    Unplug();
    if (slave >= 0) ::close(slave);
  }
  FakeScale(const FakeScale &) = delete;
  FakeScale &operator=(const FakeScale &) = delete;

  void Send(const QByteArray &bytes) const {
    QCOMPARE(::write(master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
  }
  // The device goes away under the open port.
  void Unplug() {
    if (master >= 0) ::close(master);
    master = -1;
  }
  scale::CounterScaleSettings Settings(
      scale::FrameFormat format = scale::FrameFormat::StatusAndWeight) const {
    return {true, path, 9600, format};
  }
};
