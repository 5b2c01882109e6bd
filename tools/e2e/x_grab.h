#pragma once
// Screenshots of windows through one X connection held for a whole test: a
// grab is one request to the server, where starting a screenshot program for
// every look at the screen costs a process, a connection and a PNG each time.
#include <QImage>
#include <memory>

namespace e2e {

class XGrab {
  public:
    // Opens the connection to $DISPLAY; Ok() says whether that worked.
    XGrab();
    ~XGrab();
    XGrab(const XGrab&) = delete;
    XGrab& operator=(const XGrab&) = delete;

    bool Ok() const;
    // The window's contents as the screen shows them (the part on the screen,
    // where it reaches past an edge), or a null image when the window is gone
    // or not on the screen.
    QImage Window(unsigned long window);

  private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};

}  // namespace e2e
