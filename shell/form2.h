#pragma once
// The help window: one rich-text view that fills it, showing the help file.

#include <string>

#include "toolkit/toolkit.h"

namespace shell {

class Form2 {
  public:
    Form2();
    // Loads the help file whole, replacing what the view held. A file that is
    // missing or is no rich text shows a short message naming it instead.
    void LoadHelp(const std::string& path);

    tk::Form form;
    tk::RichTextView RichTextBox1;
};

}  // namespace shell
