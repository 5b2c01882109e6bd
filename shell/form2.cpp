/*
 * Fills the help window from a file, or with a message when loading fails.
 */
#include "form2.h"

#include "richtext/rtf.h"
#include "shell/shell_texts.h"

namespace shell {

Form2::Form2() : form(10020, 6660), RichTextBox1(form.Native(), 0, 0, 10035, 6675) {
    form.SetCaption(texts::HelpTitle());
}

void Form2::LoadHelp(const std::string& path) {
    if (!RichTextBox1.LoadFile(path)) {
        const std::string text = texts::HelpFileMissing(path);
        // A path may hold backslashes, which rich text reads as markup.
        RichTextBox1.SetRichText("{" + rtf::EscapeText(text) + "\\par}");
    }
}

}  // namespace shell
