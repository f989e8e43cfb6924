// The alert sound's player, built as a module of its own that the program loads the first
// time the chooser calls the cashier (sales/alert_sound_loader.h): Qt Multimedia, the sound
// server's client and its codecs are then mapped by a run that plays the alert, not by every
// start.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

namespace {

class AlertSoundPlayer : public QObject {
  Q_OBJECT
 public:
  explicit AlertSoundPlayer(QObject *parent) : QObject(parent) {
    m_player.setAudioOutput(&m_output);
  }
  // Plays in the background; a file that cannot be played stays silent.
  Q_INVOKABLE void Play(const QString &path) {
    m_player.stop();
    m_player.setSource(QUrl::fromLocalFile(path));
    m_player.play();
  }

 private:
  QAudioOutput m_output;
  QMediaPlayer m_player;
};

}  // namespace

extern "C" Q_DECL_EXPORT QObject *kassimo_alert_sound_player(QObject *parent) {
  return new AlertSoundPlayer(parent);
}

#include "alert_sound_module.moc"
