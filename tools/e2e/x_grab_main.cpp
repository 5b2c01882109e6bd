// The X tests' screenshots through one held X connection: started once by a
// test's script (tools/xtests/lib.sh), it answers one line per request on
// standard input:
//   shot WINDOW FILE     the window's contents into FILE (PNG): "ok" or "FAIL ..."
//   pixel FILE X Y       "r,g,b" of one pixel of FILE (the last shot is kept in memory)
//   size FILE            "WIDTHxHEIGHT"
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/e2e/x_grab.h"

int main() {
    e2e::XGrab grab;
    if (!grab.Ok()) {
        std::fprintf(stderr, "x_grab: no X server on $DISPLAY\n");
        return 1;
    }
    QString lastFile;
    QImage last;
    auto image = [&](const QString& file) -> const QImage& {
        if (file != lastFile) {
            last = QImage(file).convertToFormat(QImage::Format_RGB32);
            lastFile = file;
        }
        return last;
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        std::string answer = "FAIL: not understood: " + line;
        if (words.size() == 3 && words[0] == "shot") {
            bool ok = false;
            const unsigned long window = words[1].toULong(&ok, 0);
            const QImage shot = ok ? grab.Window(window) : QImage();
            if (shot.isNull()) {
                answer = "FAIL: window " + words[1].toStdString() + " is not on the screen";
            } else if (!shot.save(words[2], "PNG")) {
                answer = "FAIL: cannot write " + words[2].toStdString();
            } else {
                lastFile = words[2];
                last = shot;
                answer = "ok";
            }
        } else if (words.size() == 4 && words[0] == "pixel") {
            const QImage& i = image(words[1]);
            const int x = words[2].toInt(), y = words[3].toInt();
            if (!i.valid(x, y)) {
                answer = "FAIL: no pixel (" + words[2].toStdString() + "," + words[3].toStdString() +
                         ") in " + words[1].toStdString();
            } else {
                const QColor c = i.pixelColor(x, y);
                answer = std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
                         std::to_string(c.blue());
            }
        } else if (words.size() == 2 && words[0] == "size") {
            const QImage& i = image(words[1]);
            answer = i.isNull() ? "FAIL: no picture " + words[1].toStdString()
                                : std::to_string(i.width()) + "x" + std::to_string(i.height());
        }
        std::cout << answer << std::endl;
    }
    return 0;
}
