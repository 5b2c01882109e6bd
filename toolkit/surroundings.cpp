// The surroundings the game is given: the program folder, the random source,
// the clock and the locale, the event loop's later steps, and what tests put in
// their place.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

#include <QPalette>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <random>

#include "toolkit_internal.h"

namespace tk {

Surroundings& Env() {
    static Surroundings env;
    return env;
}

double DevicePixelRatio() {
    if (Env().devicePixelRatio) return *Env().devicePixelRatio;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return app->devicePixelRatio();
    }
    return 1.0;
}

namespace {
// Relative luminance as WCAG 2.1 counts it.
double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Black or white to within a few steps: the usual light palettes have a
// grey window (Fusion's is 239), the high-contrast ones pure ground.
bool PureGround(const QColor& c) {
    const int lo = std::min({c.red(), c.green(), c.blue()});
    const int hi = std::max({c.red(), c.green(), c.blue()});
    return hi <= 8 || lo >= 250;
}
}  // namespace

bool DesktopHasHighContrast() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    const QPalette palette = QGuiApplication::palette();
    for (const auto& [ground, text] : {std::pair{QPalette::Window, QPalette::WindowText},
                                       std::pair{QPalette::Button, QPalette::ButtonText},
                                       std::pair{QPalette::Base, QPalette::Text}}) {
        if (!PureGround(palette.color(ground)) ||
            Contrast(palette.color(ground), palette.color(text)) < 15.0) {
            return false;
        }
    }
    return true;
}

std::string AppPath() {
    if (Env().appPath) return *Env().appPath;
    // Before the application exists (the language is chosen before it, so
    // that --help speaks it) the program's own file tells the folder.
    if (QCoreApplication::instance() == nullptr) {
        const QFileInfo program(QStringLiteral("/proc/self/exe"));
        return QDir::toNativeSeparators(QFileInfo(program.canonicalFilePath()).absolutePath())
            .toStdString();
    }
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString();
}

namespace {
// A name in a folder below ("\en\Herz_B.bmp") has each backslash turned
// into the system's separator.
std::string Joined(const std::string& folder, const std::string& backslashName) {
    std::string name = backslashName;
    if (!name.empty() && name.front() == '\\') name.erase(0, 1);
    const char separator = QDir::separator().toLatin1();
    for (char& c : name) {
        if (c == '\\') c = separator;
    }
    return folder + separator + name;
}
}  // namespace

std::string ProgramFile(const std::string& backslashName) {
    return Joined(AppPath(), backslashName);
}

// The face-down strip is one of the pictures start-up needs: where it lies
// beside the program, the pictures are there. Otherwise the installed folder,
// where the build put it apart from the program; a folder without either is
// still the program folder, which the message about missing pictures names.
std::string DataPath() {
    Surroundings& env = Env();
    const std::string program = AppPath();
    if (!env.dataPath.empty() && env.dataPathFrom == program) return env.dataPath;
    env.dataPathFrom = program;
    env.dataPath = program;
    const QDir beside(QString::fromStdString(program));
    if (beside.exists(QStringLiteral("Back_verdeckt.bmp"))) return program;
#ifdef DOPPEL_DATA_FROM_PROGRAM
    const QString installed = beside.filePath(QStringLiteral(DOPPEL_DATA_FROM_PROGRAM));
    if (QDir(installed).exists(QStringLiteral("Back_verdeckt.bmp"))) {
        env.dataPath = QDir::toNativeSeparators(QDir::cleanPath(installed)).toStdString();
    }
#endif
    return env.dataPath;
}

std::string DataFile(const std::string& backslashName) {
    return Joined(DataPath(), backslashName);
}

void Randomize() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Env().engine.seed(static_cast<std::uint64_t>(ticks));
}

double Rnd() {
    Surroundings& env = Env();
    if (!env.randomSequence.empty()) {
        const double r = env.randomSequence[env.randomNext % env.randomSequence.size()];
        ++env.randomNext;
        return r;
    }
    return std::generate_canonical<double, 53>(env.engine);
}

DateTime Now() {
    if (Env().now) return *Env().now;
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(),  t.date().day(),
                    t.time().hour(), t.time().minute(), t.time().second()};
}

std::string MonthAbbreviation(int month) {
    // The stand-alone form has no trailing full stop ("Dez", not "Dez.").
    return QLocale().standaloneMonthName(month, QLocale::ShortFormat).toStdString();
}

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

void DoEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Later(std::function<void()> function) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(function));
}

void FromAnyThread(std::function<void()> function) {
    // A queued call is the one way into the window's thread that Qt makes
    // safe from another thread; without an application nobody takes it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
    }
}

namespace testing {
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer) { Env().answerer = std::move(answerer); }
void SetRandomSequence(std::vector<double> values) {
    Env().randomSequence = std::move(values);
    Env().randomNext = 0;
}
void SetNow(std::optional<DateTime> now) { Env().now = now; }
void SetAppPath(std::optional<std::string> folder) { Env().appPath = std::move(folder); }
void SetDevicePixelRatio(std::optional<double> ratio) { Env().devicePixelRatio = ratio; }
void SetScreenReader(std::function<void(const std::string& words)> listener) {
    Env().listener = std::move(listener);
}
void SetEndProgramHook(std::function<void()> hook) { Env().endHook = std::move(hook); }
void ResetProgramEnding() { Env().ending = false; }
}  // namespace testing

}  // namespace tk
