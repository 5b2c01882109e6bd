// The sound library: the game's sounds through Qt Multimedia's QSoundEffect,
// which keeps each file decoded in memory and an output stream open for it,
// made for short sounds that must start at once. Loaded by the toolkit only
// where sounds are wanted, so the game without sounds never loads Qt
// Multimedia nor the sound server's client library.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>
#include <optional>

#include "toolkit/sound_player.h"

namespace {

// A machine without a sound server or a device is silent, and says nothing
// about it on the terminal either: the multimedia warnings are kept quiet,
// every other category as the application had it.
QLoggingCategory::CategoryFilter earlierFilter = nullptr;
void QuietMultimedia(QLoggingCategory* category) {
    if (earlierFilter) earlierFilter(category);
    if (qstrncmp(category->categoryName(), "qt.multimedia", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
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
    static bool filtered = false;
    if (!filtered) {
        filtered = true;
        earlierFilter = QLoggingCategory::installFilter(QuietMultimedia);
    }
    return new QtSoundPlayer();
}
