#include "form2.h"

#include "richtext/rtf.h"
#include "toolkit/language.h"

namespace shell {

Form2::Form2() : form(10020, 6660), RichTextBox1(form.Native(), 0, 0, 10035, 6675) {
    form.SetCaption(tk::Tr("help window", "Hilfe"));
}

void Form2::LoadHelp(const std::string& path) {
    if (!RichTextBox1.LoadFile(path)) {
        const std::string text = tk::Fill(
            tk::Tr("help window",
                   "Die Hilfedatei \"%1\" fehlt, ist nicht lesbar oder ist keine RTF-Datei."),
            {path});
        RichTextBox1.SetRichText("{" + rtf::EscapeText(text) + "\\par}");
    }
}

}  // namespace shell
