// The memory floor: the least a bare Qt Widgets program holds to show the
// game's table at a device pixel ratio, measured beside the game by
// bench/memory_at_scale.sh with the same keys and clicks.
//
// Its window has the main window's 822 x 520 layout pixels; labels stand at
// the table's places (eight empty foundations, the stock, the waste, ten
// columns with their face-down strips and one card face-up each), with the
// four buttons, the status line and the clock below. Every
// picture a label shows is read from the game's files (the @2x file above a
// ratio of 1), scaled smoothly once to the screen's own pixels and held at
// the device ratio, only while a label shows it: a picture nobody shows any
// more is let go. Return deals (the ten face-up cards come), a click on the
// stock turns it (the next card shows on the waste).
//   memory_floor DATA_FOLDER
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace {

constexpr int kCardW = 72, kCardH = 96, kStripH = 8;
int ColumnX(int c) { return 8 + 80 * (c - 1); }

class Table : public QWidget {
  public:
    explicit Table(QString data) : data_(std::move(data)) {
        setWindowTitle(QStringLiteral("Memory floor"));
        setStyleSheet(QStringLiteral("background: #004000"));
        setFixedSize(822, 520);
        for (int f = 1; f <= 8; ++f) Show(Label(ColumnX(f), 8, kCardH), "Leer");
        stock_ = Label(664, 8, kCardH);
        Show(stock_, "Back_ganz");
        waste_ = Label(744, 8, kCardH);
        Show(waste_, "Leer");
        for (int c = 1; c <= 10; ++c) {
            for (int k = 1; k <= 10 - c; ++k) {
                Show(Label(ColumnX(c), 120 + 8 * (k - 1), kStripH), "Back_verdeckt");
            }
            faceUp_.push_back(Label(ColumnX(c), 120 + 8 * (10 - c), kCardH));
            Show(faceUp_.back(), "Leer");
        }
        // The main window's four buttons, its status line and its clock.
        const char* buttons[] = {"neues Spiel", "Bestzeiten", "Hilfe", "Beenden"};
        const int buttonX[] = {8, 122, 244, 564};
        for (int b = 0; b < 4; ++b) {
            auto* button = new QPushButton(QString::fromUtf8(buttons[b]), this);
            button->setGeometry(buttonX[b], 472, 78, 22);
            button->setFocusPolicy(Qt::NoFocus);
        }
        auto* status = new QLabel(QStringLiteral("1.Runde: 3 Karten heben"), this);
        status->setGeometry(328, 472, 220, 22);
        auto* clock = new QLabel(QStringLiteral("0:00"), this);
        clock->setGeometry(740, 464, 70, 30);
        clock->setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Return || dealt_) return;
        dealt_ = true;
        for (QLabel* card : faceUp_) Show(card, NextCard());
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (dealt_ && stock_->geometry().contains(e->position().toPoint())) {
            Show(waste_, NextCard());
        }
    }

  private:
    QLabel* Label(int x, int y, int h) {
        auto* label = new QLabel(this);
        label->setGeometry(x, y, kCardW, h);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    }
    // The cards in the order a deal and the stock bring them, each suit's
    // ranks in turn: every one a picture not shown before.
    QString NextCard() {
        static const char* suits[] = {"Herz", "Karo", "Kreuz", "Pick"};
        static const char* ranks[] = {"1", "2", "3", "4", "5", "6", "7",
                                      "8", "9", "10", "B", "D", "K"};
        const int n = next_++ % 52;
        return QStringLiteral("%1_%2").arg(QLatin1String(suits[n / 13]), QLatin1String(ranks[n % 13]));
    }
    void Show(QLabel* label, const QString& name) {
        const QString before = shown_.value(label);
        label->setPixmap(Picture(name));
        shown_[label] = name;
        if (!before.isEmpty() && before != name && --users_[before] == 0) pictures_.remove(before);
        ++users_[name];
    }
    QPixmap Picture(const QString& name) {
        auto it = pictures_.find(name);
        if (it != pictures_.end()) return *it;
        const double ratio = devicePixelRatioF();
        QImage image;
        if (!(ratio > 1 && image.load(data_ + QLatin1Char('/') + name + QStringLiteral("@2x.bmp")))) {
            image.load(data_ + QLatin1Char('/') + name + QStringLiteral(".bmp"));
        }
        const double fileRatio = image.width() > kCardW ? 2.0 : 1.0;
        const QSize device = (QSizeF(image.size()) / fileRatio * ratio).toSize();
        QPixmap pm = QPixmap::fromImage(
            image.size() == device
                ? image
                : image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pm.setDevicePixelRatio(ratio);
        return *pictures_.insert(name, pm);
    }

    QString data_;
    QHash<QString, QPixmap> pictures_;
    QHash<QString, int> users_;
    QHash<QLabel*, QString> shown_;
    QLabel* stock_ = nullptr;
    QLabel* waste_ = nullptr;
    std::vector<QLabel*> faceUp_;
    bool dealt_ = false;
    int next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    Table table(QString::fromLocal8Bit(argv[1]));
    table.show();
    return app.exec();
}
