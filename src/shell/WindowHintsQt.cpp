#include "shell/WindowHintsQt.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace tz::front {

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
constexpr uint32_t kHasFunctions = 1, kHasDecorations = 2;
constexpr uint32_t kFuncAll = 1, kFuncMinimise = 8;
constexpr uint32_t kDecorAll = 1, kDecorEvery = 0x7e, kDecorMinimise = 0x20;
// Border, resize handles, title: what a window has when its hints name no decorations.
constexpr uint32_t kDecorTitled = 0x02 | 0x04 | 0x08;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    free(r);
    return a;
}

void writeHints(QWidget* w) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb") || !w->testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* c = x11->connection();
    if (!c) return;
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (!hints) return;
    const auto win = static_cast<xcb_window_t>(w->winId());
    uint32_t v[5] = {0, 0, 0, 0, 0};
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, win, hints, hints, 0, 5), nullptr);
    if (r && r->format == 32) {
        const int n = std::min(5, xcb_get_property_value_length(r) / 4);
        std::memcpy(v, xcb_get_property_value(r), static_cast<size_t>(n) * 4);
    }
    free(r);
    uint32_t& flags = v[0];
    uint32_t& functions = v[1];
    uint32_t& decorations = v[2];
    // Without a functions entry every function is allowed already.
    if (!(flags & kHasFunctions)) return;
    if (functions & kFuncAll) functions &= ~kFuncMinimise;  // "all but these"
    else functions |= kFuncMinimise;
    // The decorations are named, so that the window manager does not derive
    // a minimise button from the functions.
    if (!(flags & kHasDecorations)) decorations = kDecorTitled;
    else if (decorations & kDecorAll) decorations = kDecorEvery & ~decorations;
    decorations &= ~kDecorMinimise;
    flags |= kHasDecorations;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, hints, hints, 32, 5, v);
    xcb_flush(c);
}

class MinimiseHints : public QObject {
public:
    explicit MinimiseHints(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Qt writes the hints as it creates the native window, before the show
        // event; the window manager reads them as it maps the window, after it.
        if (e->type() == QEvent::Show) writeHints(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

void AllowMinimiseWithoutButton(QWidget* window) {
    new MinimiseHints(window);
    if (window->isVisible()) writeHints(window);
}

}  // namespace tz::front
