#pragma once
// The file name of the picture a slot shows, as the tests name what the
// player sees ("-" for none).
#include <QFileInfo>
#include <QString>

#include <string>

#include "toolkit/toolkit.h"

namespace testpictures {

inline std::string FileOf(const tk::Picture& p) {
    return p.Path().empty() ? "-"
                            : QFileInfo(QString::fromStdString(p.Path())).fileName().toStdString();
}

}  // namespace testpictures
