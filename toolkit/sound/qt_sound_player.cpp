// The sound library: the game's sounds through Qt Multimedia's QSoundEffect,
// which keeps each file decoded in memory and an output stream open for it,
// made for short sounds that must start at once. Loaded by the toolkit only
// where sounds are wanted, so the game without sounds never loads Qt
// Multimedia nor the sound server's client library.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QtGlobal>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>
#include <map>
#include <optional>

#include "toolkit/sound_player.h"

namespace {

// A machine without a sound server or a device is silent, and says nothing
// about it on the terminal either: the multimedia library's warnings (its
// categories, and its sound server client's plain "PulseAudioService: ..."
// lines) are dropped, every other message goes where it went before.
QtMessageHandler earlierHandler = nullptr;
void QuietMultimedia(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool multimedia =
        (context.category != nullptr && qstrncmp(context.category, "qt.multimedia", 13) == 0) ||
        message.startsWith(QLatin1String("PulseAudioService"));
    if (multimedia && type != QtFatalMsg) return;
    // Qt hands over its own default handler where none was installed.
    if (earlierHandler != nullptr) {
        earlierHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

class QtSoundPlayer final : public QObject, public tk::SoundPlayer {
  public:
    // Goes with the application, before the multimedia library's own
    // objects do.
    QtSoundPlayer() : QObject(QCoreApplication::instance()) {}

    bool Prepare(const std::vector<std::string>& files) override {
        if (!HasOutput()) return false;
        for (const std::string& file : files) Effect(file);
        return true;
    }

    void Play(const std::string& file) override {
        if (!HasOutput()) return;
        QSoundEffect* effect = Effect(file);
        // A sound still sounding starts again from its first sample: a quick
        // second turn of the stock is heard as a turn of its own.
        if (effect->isPlaying()) effect->stop();
        effect->play();
    }

  private:
    bool HasOutput() {
        if (!hasOutput_) hasOutput_ = !QMediaDevices::defaultAudioOutput().isNull();
        return *hasOutput_;
    }
    QSoundEffect* Effect(const std::string& file) {
        auto found = effects_.find(file);
        if (found != effects_.end()) return found->second;
        auto* effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
        return effects_.emplace(file, effect).first->second;
    }

    std::optional<bool> hasOutput_;
    std::map<std::string, QSoundEffect*> effects_;
};

}  // namespace

extern "C" Q_DECL_EXPORT tk::SoundPlayer* doppelpatience_make_sound_player() {
    if (QCoreApplication::instance() == nullptr) return nullptr;
    static bool quiet = false;
    if (!quiet) {
        quiet = true;
        earlierHandler = qInstallMessageHandler(QuietMultimedia);
    }
    return new QtSoundPlayer();
}
