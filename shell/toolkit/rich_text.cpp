#include "rich_text.h"

#include <QFile>
#include <QTextDocument>

#include "shell/richtext/rtf.h"
#include "shell/richtext/text_document.h"

namespace tk {

void ShowRichText(QTextDocument& doc, const std::string& rtf) {
    rtf::FillTextDocument(doc, rtf::Parse(rtf));
}

bool ReadRichTextFile(const std::string& path, std::string& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = file.readAll();
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return true;
}

}  // namespace tk
