// Input for the game under a compositor without a seat. Weston's headless back
// end gives its clients no pointer and no keyboard, so the Wayland test hands
// the game its clicks through this Qt input plugin. Qt loads it into the game
// at start when QT_QPA_GENERIC_PLUGINS names it ("doppeltestinput:FIFO"); it
// reads one input a line from the FIFO:
//   click X Y    a left click at (X, Y) of the client area
//   key Return   Return pressed and released
// and gives it to the open modal window, else to the game's main window, the
// way Qt's Wayland platform gives it the input of a seat.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

QWindow* Target() {
    if (QWindow* modal = QGuiApplication::modalWindow()) return modal;
    // Top-level windows are listed in the order they were made: the main
    // window comes first.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) return window;
    }
    return nullptr;
}

void Deliver(const QByteArray& line) {
    QWindow* window = Target();
    if (window == nullptr) {
        qWarning("doppeltestinput: no window for '%s'", line.constData());
        return;
    }
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 3 && words[0] == "click") {
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(words[1].toInt(), words[2].toInt()));
    } else if (line == "key Return") {
        QTest::keyClick(window, Qt::Key_Return);
    } else {
        qWarning("doppeltestinput: unknown input '%s'", line.constData());
    }
}

class FifoInput : public QObject {
  public:
    explicit FifoInput(const QString& path) {
        // Open for writing as well, so that the FIFO never reads as ended
        // between two writers.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            qWarning("doppeltestinput: cannot open '%s'", qPrintable(path));
            return;
        }
        auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &FifoInput::Read);
    }
    ~FifoInput() override {
        if (fd_ >= 0) ::close(fd_);
    }
    FifoInput(const FifoInput&) = delete;
    FifoInput& operator=(const FifoInput&) = delete;

  private:
    void Read() {
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) pending_.append(buffer, n);
        qsizetype end = 0;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end).trimmed();
            pending_.remove(0, end + 1);
            // Each input arrives from the event loop, as a seat's would: a
            // click that opens a message box returns only when the box has
            // closed, and the box's own input must reach it meanwhile.
            if (!line.isEmpty()) QTimer::singleShot(0, this, [line] { Deliver(line); });
        }
    }

    int fd_ = -1;
    QByteArray pending_;
};

}  // namespace

class DoppelTestInputPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "test_input.json")

  public:
    QObject* create(const QString& key, const QString& fifoPath) override {
        if (key.compare(QLatin1String("doppeltestinput"), Qt::CaseInsensitive) != 0) return nullptr;
        return new FifoInput(fifoPath);
    }
};

#include "test_input_plugin.moc"
