/*
 * Shows a help file in a window, or an error text when loading fails.
 */
#include "form2.h"

#include "richtext/rtf.h"

namespace shell {

Form2::Form2() : form(10020, 6660), RichTextBox1(form.Native(), 0, 0, 10035, 6675) {
    form.SetCaption("Hilfe");
}

void Form2::LoadHelp(const std::string& path) {
    if (!RichTextBox1.LoadFile(path)) {
        // The path's backslashes and braces are escaped, or RTF would read them as markup.
        RichTextBox1.SetRichText("{Die Hilfedatei \"" + rtf::EscapeText(path) +
                                 "\" fehlt, ist nicht lesbar oder ist keine RTF-Datei.\\par}");
    }
}

}  // namespace shell
