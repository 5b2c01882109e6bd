#pragma once
// A program folder of its own for a test: a copy of the game's pictures (with
// each language's own faces) and help text in a temporary folder, made the toolkit's program folder; and a
// per-user data folder of its own, so that no test reaches the real home's
// best-time file.
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "toolkit/toolkit.h"

namespace testfolder {

class ProgramFolder {
  public:
    ProgramFolder() {
        QDir data(QStringLiteral(DOPPEL_DATA));
        for (const QString& name : data.entryList(QDir::Files)) {
            QFile::copy(data.filePath(name), dir_.filePath(name));
        }
        // A language's own faces ("en/Herz_B.bmp"), as the game's folder has them.
        for (const QString& language : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (language == QLatin1String("icons")) continue;
            const QDir from(data.filePath(language));
            QDir(dir_.path()).mkdir(language);
            for (const QString& name : from.entryList(QDir::Files)) {
                QFile::copy(from.filePath(name), dir_.filePath(language + "/" + name));
            }
        }
        tk::testing::SetAppPath(path());
        if (const char* before = getenv("XDG_DATA_HOME")) dataHomeBefore_ = before;
        setenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit().constData(), 1);
        // The player's options of this test alone.
        if (const char* before = getenv("XDG_CONFIG_HOME")) configHomeBefore_ = before;
        setenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit().constData(), 1);
    }
    ~ProgramFolder() {
        tk::testing::SetAppPath(std::nullopt);
        if (dataHomeBefore_) {
            setenv("XDG_DATA_HOME", dataHomeBefore_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        if (configHomeBefore_) {
            setenv("XDG_CONFIG_HOME", configHomeBefore_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::string path() const { return dir_.path().toStdString(); }
    // The per-user best-time file of this test's user.
    std::string perUserFile() const {
        return dataHome_.path().toStdString() + "/doppelpatience/highscore.scr";
    }
    // The player's options file of this test's user.
    std::string optionsFile() const {
        return configHome_.path().toStdString() + "/doppelpatience/optionen.conf";
    }
    std::string file(const char* name) const {
        return dir_.filePath(QString::fromUtf8(name)).toStdString();
    }
    void remove(const char* name) const { QFile::remove(dir_.filePath(QString::fromUtf8(name))); }
    void write(const char* name, const std::string& bytes) const {
        QFile f(dir_.filePath(QString::fromUtf8(name)));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string read(const char* name) const {
        QFile f(dir_.filePath(QString::fromUtf8(name)));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        const QByteArray all = f.readAll();
        return std::string(all.constData(), static_cast<std::size_t>(all.size()));
    }

  private:
    QTemporaryDir dir_;
    QTemporaryDir dataHome_;
    std::optional<std::string> dataHomeBefore_;
    QTemporaryDir configHome_;
    std::optional<std::string> configHomeBefore_;
};

// Answers every message box and remembers what it asked.
struct Answers {
    std::vector<std::string> asked;
    int answer = tk::vbOK;
    Answers() {
        tk::testing::SetMsgBoxAnswerer([this](const std::string& text, int) {
            asked.push_back(text);
            return answer;
        });
    }
    ~Answers() { tk::testing::SetMsgBoxAnswerer(nullptr); }
};

}  // namespace testfolder
