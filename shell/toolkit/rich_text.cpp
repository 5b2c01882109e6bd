/*
 * Fills a Qt document from rich text, supplies the view that paints tab leaders over it, sets the
 * page colours and reads files as raw bytes.
 */
#include "rich_text.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include "shell/richtext/rtf.h"
#include "shell/richtext/text_document.h"

namespace tk {

void ShowRichText(QTextDocument& doc, const std::string& rtf) {
    rtf::FillTextDocument(doc, rtf::Parse(rtf));
}

namespace {

class RichTextEdit : public QTextEdit {
  public:
    using QTextEdit::QTextEdit;

  protected:
    void paintEvent(QPaintEvent* e) override {
        // The text goes first, so the leaders are drawn on top of it.
        QTextEdit::paintEvent(e);
        QPainter painter(viewport());
        const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
        // Leaders are placed in document coordinates: scrolled down by 100, the viewport's rows
        // from 0 to 50 show the document's from 100 to 150, so the painter moves back and the
        // rectangle forward.
        painter.translate(-scrolled);
        rtf::DrawTabLeaders(painter, *document(), QRectF(e->rect()).translated(scrolled),
                            palette().color(QPalette::Text));
    }
};

}  // namespace

QTextEdit* NewRichTextEdit(QWidget* parent) { return new RichTextEdit(parent); }

void ShowOnPage(QTextEdit& view) {
    // Read once, at the call: a page background set later needs another call.
    const QBrush page = view.document()->rootFrame()->frameFormat().background();
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base,
                     page.style() == Qt::NoBrush ? QColor(Qt::white) : page.color());
    palette.setColor(QPalette::Text, Qt::black);
    view.setPalette(palette);
}

bool ReadRichTextFile(const std::string& path, std::string& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = file.readAll();
    // The explicit length keeps zero bytes, where a plain C string would stop.
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return true;
}

}  // namespace tk
