#pragma once
// What a screen reader finds on a window's canvas besides its real controls:
// the places drawn there that a player reads and clicks, each with a name, a
// text that says what is seen there, a selected state, and the click and the
// double-click a player gives it. They join the window's accessible objects
// beside its buttons and labels.
//
// Nothing of this is built for a player without an assistive technology: the
// interfaces are made when one first asks for the window's, and the texts are
// read only while one listens.

#include <functional>
#include <memory>
#include <string>

namespace tk {

class Form;

// A rectangle of the window in twips.
struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

class AccessiblePlaces {
  public:
    struct Place {
        std::string name;
        // What a player sees there, read whenever it is asked for.
        std::function<std::string()> text;
        std::function<bool()> selected;
        std::function<Area()> area;
        // Empty for a place that only shows: it is then a picture, not a
        // button (it still takes the focus). Both run as events of their own, after the screen
        // reader's call has returned, as a mouse click would.
        std::function<void()> click;
        std::function<void()> doubleClick;
    };

    explicit AccessiblePlaces(Form& form);
    ~AccessiblePlaces();
    AccessiblePlaces(const AccessiblePlaces&) = delete;
    AccessiblePlaces& operator=(const AccessiblePlaces&) = delete;

    void Add(Place place);
    // The keyboard stands on this place now: while a screen reader listens,
    // the canvas takes the keyboard focus and the place the accessible focus.
    // False where the place had the focus already: a screen reader then
    // hears nothing new.
    bool Focus(int index);
    // The places may show something new: once the current handler has ended,
    // each place whose text or selection changed says so.
    void Changed();

    // The toolkit's own: the interfaces Qt asks for.
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    // The canvas the places belong to, by which Qt's question finds them.
    const void* key_ = nullptr;
};

}  // namespace tk
