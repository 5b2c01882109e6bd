// The message boxes: the game's title over its buttons in the game's language.

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "toolkit_internal.h"
#include "toolkit_texts.h"

namespace tk {

void SetApplicationTitle(const std::string& title) { Env().title = title; }
std::string ApplicationTitle() { return Env().title; }

namespace {

// The window the box stands over: the active one, else one that is shown, so
// that the desktop treats the box as that window's dialog.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && !w->isModal()) return w;
    }
    return nullptr;
}

// The width the title needs: the desktop writes it in a bold font that is
// often a size larger than the box's own, between buttons of its own on both
// sides (a window menu, the close box), and cuts it short where it does not fit.
int TitleWidth(const QString& title, const QFont& font) {
    QFont bar = font;
    bar.setBold(true);
    if (font.pointSizeF() > 0) {
        bar.setPointSizeF(font.pointSizeF() * 1.25);
    } else {
        bar.setPixelSize(font.pixelSize() * 5 / 4);
    }
    const QFontMetrics metrics(bar);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

}  // namespace

int MsgBox(const std::string& text, int buttons) {
    // A box takes the mouse: cards carried at that moment go back first.
    CancelEveryDrag();
    if (Env().answerer) return Env().answerer(text, buttons);
    QWidget* owner = BoxOwner();
    QMessageBox box(QMessageBox::NoIcon, Q(Env().title), Q(text), QMessageBox::NoButton, owner);
    // At the size of the window it stands over: its text and buttons grow
    // with the table the player made larger.
    ZoomFont(box, std::nullopt, owner != nullptr ? PlacementOf(*owner).zoom : Env().zoom);
    // A dialog frame: the title and the close box, no minimise or maximise button.
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    struct Choice {
        std::string label;
        QMessageBox::ButtonRole role;
        int result;
    };
    std::vector<Choice> choices;
    switch (buttons) {
        case vbOKCancel:
            choices = {{texts::OkButton(), QMessageBox::AcceptRole, vbOK},
                       {texts::CancelButton(), QMessageBox::RejectRole, vbCancel}};
            break;
        case vbYesNo:
            choices = {{texts::YesButton(), QMessageBox::YesRole, vbYes},
                       {texts::NoButton(), QMessageBox::NoRole, vbNo}};
            break;
        default:
            choices = {{texts::OkButton(), QMessageBox::AcceptRole, vbOK}};
            break;
    }
    std::vector<QPushButton*> added;
    for (const Choice& c : choices) added.push_back(box.addButton(Q(c.label), c.role));
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    // The box sizes itself to its layout: a row as wide as the title keeps
    // "Doppelpatience" whole however short the text is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle(), box.font()), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i]) return choices[i].result;
    }
    return choices.back().result;
}

}  // namespace tk
