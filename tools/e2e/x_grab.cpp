#include "tools/e2e/x_grab.h"

// Xlib's macros (Bool, Status, None ...) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace e2e {

namespace {
// A window that vanished between two looks is an answer, not a reason to end
// the test: Xlib's default handler would exit.
bool gFailed = false;
int RecordError(Display*, XErrorEvent*) {
    gFailed = true;
    return 0;
}
}  // namespace

struct XGrab::Connection {
    Display* display = nullptr;
};

XGrab::XGrab() : x_(std::make_unique<Connection>()) {
    x_->display = XOpenDisplay(nullptr);
    XSetErrorHandler(RecordError);
}

XGrab::~XGrab() {
    if (x_->display != nullptr) XCloseDisplay(x_->display);
}

bool XGrab::Ok() const { return x_->display != nullptr; }

QImage XGrab::Window(unsigned long window) {
    if (x_->display == nullptr) return {};
    gFailed = false;
    XWindowAttributes a{};
    if (XGetWindowAttributes(x_->display, window, &a) == 0 || gFailed || a.map_state != IsViewable)
        return {};
    // Only the part on the screen can be read (the server refuses the rest),
    // so the picture is that part, as a screenshot program's is.
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    XTranslateCoordinates(x_->display, window, a.root, 0, 0, &rootX, &rootY, &child);
    XWindowAttributes r{};
    XGetWindowAttributes(x_->display, a.root, &r);
    const int left = std::max(0, -rootX), top = std::max(0, -rootY);
    const int right = std::min(a.width, r.width - rootX), bottom = std::min(a.height, r.height - rootY);
    if (gFailed || right <= left || bottom <= top) return {};
    XImage* image = XGetImage(x_->display, window, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    XSync(x_->display, False);
    if (image == nullptr || gFailed) {
        if (image != nullptr) XDestroyImage(image);
        return {};
    }
    QImage out(right - left, bottom - top, QImage::Format_RGB32);
    // A 24-bit TrueColor server (Xvfb's default) hands out 0x00RRGGBB words,
    // which is QImage's own layout: rows are copied whole.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff &&
                        image->byte_order == LSBFirst;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (direct) {
            std::memcpy(row, image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(out.width()) * 4);
            continue;
        }
        for (int x = 0; x < out.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            auto channel = [p](unsigned long mask) {
                if (mask == 0) return 0;
                int shift = 0;
                while (((mask >> shift) & 1) == 0) ++shift;
                const unsigned long top = mask >> shift;
                return static_cast<int>(((p & mask) >> shift) * 255 / top);
            };
            row[x] = qRgb(channel(image->red_mask), channel(image->green_mask),
                          channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

}  // namespace e2e
