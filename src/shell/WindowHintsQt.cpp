#include "shell/WindowHintsQt.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPointF>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <string>
#include <map>
#include <set>
#include <xcb/xcb.h>

#include "shell/FramePlacing.h"
#include "shell/StackingPlans.h"
#include "shell/WindowManagerEcho.h"
#include "shell/WindowManagerHints.h"
#include "shell/WindowManagerOffers.h"
#include "shell/WindowReadings.h"

namespace tz::front {

namespace {

// The atoms the window code names, interned together at first use: one
// round trip for them all.
enum Atom : int {
    MotifHints, WmState, WmClientLeader, SmClientId, Utf8String, NetSupported, NetSupportingWmCheck, NetWmName,
    NetWmWindowType, NetWmWindowTypeUtility, NetWmWindowTypeNormal, NetWmState, NetWmStateSkipTaskbar,
    NetWmStateSkipPager, NetWmStateHidden, NetFrameExtents, NetRestackWindow, NetClientList, NetClientListStacking,
    NetWorkarea, NetWmStrutPartial, NetWmStrut, TrazalinTime, AtomCount
};
constexpr const char* kAtomNames[AtomCount] = {
    "_MOTIF_WM_HINTS", "WM_STATE", "WM_CLIENT_LEADER", "SM_CLIENT_ID", "UTF8_STRING", "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_STATE_HIDDEN", "_NET_FRAME_EXTENTS", "_NET_RESTACK_WINDOW", "_NET_CLIENT_LIST",
    "_NET_CLIENT_LIST_STACKING", "_NET_WORKAREA", "_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT", "_TRAZALIN_TIME"};

// Interns the names together: every request goes before the first reply is awaited.
std::vector<xcb_atom_t> internAll(xcb_connection_t* c, const std::vector<const char*>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    for (const xcb_intern_atom_cookie_t& cookie : cookies) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
        atoms.push_back(r ? r->atom : 0);
        free(r);
    }
    return atoms;
}

xcb_atom_t atom(xcb_connection_t* c, Atom a) {
    static xcb_connection_t* internedFor = nullptr;
    static std::vector<xcb_atom_t> atoms;
    if (internedFor != c) {
        atoms = internAll(c, std::vector<const char*>(std::begin(kAtomNames), std::end(kAtomNames)));
        internedFor = c;
    }
    return atoms[static_cast<std::size_t>(a)];
}

// The X connection, when the program runs on X11.
xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    return x11->connection();
}

// The window that the window's property names (a property of the type WINDOW).
std::optional<xcb_window_t> windowNamedBy(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::optional<xcb_window_t> id;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
        id = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    free(r);
    return id;
}

// Whether the window is mapped and all its ancestors are (shown on the screen,
// or held there by a compositing window manager).
bool viewable(xcb_connection_t* c, xcb_window_t win) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, win), nullptr);
    const bool shown = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return shown;
}

void writeHints(QWidget* w) {
    xcb_connection_t* c = x11Connection();
    if (!c || !w->testAttribute(Qt::WA_WState_Created)) return;
    const xcb_atom_t hints = atom(c, MotifHints);
    if (!hints) return;
    const auto win = static_cast<xcb_window_t>(w->winId());
    tz::MotifHints v{};
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, win, hints, hints, 0, 5), nullptr);
    if (r && r->format == 32) {
        const int n = std::min(5, xcb_get_property_value_length(r) / 4);
        std::memcpy(v.data(), xcb_get_property_value(r), static_cast<size_t>(n) * 4);
    }
    free(r);
    const std::optional<tz::MotifHints> written = MinimisableWithoutButton(v);
    if (!written) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, hints, hints, 32, 5, written->data());
    xcb_flush(c);
}

// The property's values as read, when they are 32-bit values (none otherwise);
// the reply is freed.
std::vector<std::uint32_t> values32(xcb_get_property_reply_t* r) {
    std::vector<std::uint32_t> values;
    if (r && r->format == 32) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return values;
}

// The atoms of a window's ATOM list property.
std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t win, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, win, property, XCB_ATOM_ATOM, 0, 64), nullptr);
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atoms.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return atoms;
}

void writeOwnedHints(QWidget* w) {
    xcb_connection_t* c = x11Connection();
    if (!c || !w->testAttribute(Qt::WA_WState_Created)) return;
    const auto win = static_cast<xcb_window_t>(w->winId());
    // The toolkit names the window a utility window, then an ordinary one:
    // the utility type goes, the others stay in their order.
    const xcb_atom_t type = atom(c, NetWmWindowType), utility = atom(c, NetWmWindowTypeUtility),
                     normal = atom(c, NetWmWindowTypeNormal);
    if (type && utility && normal) {
        const std::vector<xcb_atom_t> types = OrdinaryWindowTypes(atomList(c, win, type), utility, normal);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, type, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(types.size()), types.data());
    }
    // No taskbar or pager entry. The toolkit keeps the states it finds on a
    // window it maps and adds its own.
    const xcb_atom_t state = atom(c, NetWmState);
    if (state) {
        const std::vector<xcb_atom_t> states =
            WithStates(atomList(c, win, state), {atom(c, NetWmStateSkipTaskbar), atom(c, NetWmStateSkipPager)});
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.data());
    }
    xcb_flush(c);
}

class OwnedHints : public QObject {
public:
    explicit OwnedHints(QWidget* w) : QObject(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // After the toolkit has named the window's type, before the window is mapped.
        if (e->type() == QEvent::Show) writeOwnedHints(static_cast<QWidget*>(watched));
        return false;
    }
};

// WM_CLIENT_LEADER of each top-level window the window manager manages, set to
// the main window as the window is shown. The session manager's name for the
// program, kept on the toolkit's own leader window, goes with it.
class ClientLeader : public QObject {
public:
    explicit ClientLeader(QWidget* main) : QObject(main), main_(main) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        if (!w->isWindow() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
            w->testAttribute(Qt::WA_X11NetWmWindowTypeDND) || (w->windowFlags() & Qt::BypassWindowManagerHint))
            return false;
        write(w);
        return false;
    }

private:
    void write(QWidget* w) {
        xcb_connection_t* c = x11Connection();
        if (!c || !w->testAttribute(Qt::WA_WState_Created) || !main_->testAttribute(Qt::WA_WState_Created)) return;
        const xcb_atom_t leaderAtom = atom(c, WmClientLeader);
        if (!leaderAtom) return;
        const auto leader = static_cast<xcb_window_t>(main_->winId());
        if (!sessionCopied_) {
            sessionCopied_ = true;
            copySessionName(c, leaderAtom, leader);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->winId()), leaderAtom,
                            XCB_ATOM_WINDOW, 32, 1, &leader);
        xcb_flush(c);
    }
    // SM_CLIENT_ID, found on the client leader, from the toolkit's leader to the main window.
    static void copySessionName(xcb_connection_t* c, xcb_atom_t leaderAtom, xcb_window_t main) {
        const xcb_atom_t id = atom(c, SmClientId);
        if (!id) return;
        const xcb_window_t old = windowNamedBy(c, main, leaderAtom).value_or(XCB_NONE);
        if (old == XCB_NONE || old == main) return;
        xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, old, id, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (r && r->format == 8 && xcb_get_property_value_length(r) > 0)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, main, id, r->type, 8,
                                static_cast<uint32_t>(xcb_get_property_value_length(r)), xcb_get_property_value(r));
        free(r);
    }
    QWidget* main_;
    bool sessionCopied_ = false;
};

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

// The one filter of its kind, made and put on the application's native events
// at its first use, and kept for the program's life.
template <class Filter>
Filter& installedFilter() {
    static Filter* filter = nullptr;
    if (!filter) {
        filter = new Filter;
        QCoreApplication::instance()->installNativeEventFilter(filter);
    }
    return *filter;
}

// The windows' properties watched: a window manager sets the frame extents as
// it frames a window, often after it has mapped and placed it, and Qt tells
// nothing of it until the window next moves; it changes a window's states
// (_NET_WM_STATE) without Qt telling when the toolkit's state stays the same.
class PropertyWatch : public QAbstractNativeEventFilter {
public:
    static PropertyWatch& instance() { return installedFilter<PropertyWatch>(); }
    // `noticed`, if given, runs as the event is read, before anything the
    // program asks of the window system after it.
    void add(QWidget* w, xcb_atom_t property, std::function<void()> changed, std::function<void()> noticed = {}) {
        if (!property) return;
        const Key key{static_cast<xcb_window_t>(w->winId()), property};
        // A watch asked again replaces the one before.
        const bool fresh = watched_.find(key) == watched_.end();
        watched_[key] = Entry{QPointer<QWidget>(w), std::move(changed), std::move(noticed)};
        if (fresh) QObject::connect(w, &QObject::destroyed, w, [this, key] { watched_.erase(key); });
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        const auto it = watched_.find(Key{p->window, p->atom});
        if (it == watched_.end() || !it->second.window) return false;
        if (it->second.noticed) it->second.noticed();
        // After the event: Qt reads the same event for its own frame margins and states.
        QMetaObject::invokeMethod(it->second.window, it->second.changed, Qt::QueuedConnection);
        return false;
    }

private:
    using Key = std::pair<xcb_window_t, xcb_atom_t>;
    struct Entry {
        QPointer<QWidget> window;
        std::function<void()> changed;
        std::function<void()> noticed;
    };
    std::map<Key, Entry> watched_;
};

}  // namespace

namespace {

// The record of what the window manager offers, as last read (offers() reads it
// when it is due).
WindowManagerOffers& offersRecord() {
    static WindowManagerOffers record;
    return record;
}

// The frames the window manager told for the program's windows are read again
// after it tells a change of one, or the window is destroyed.
class FramesWatch : public QAbstractNativeEventFilter {
public:
    static FramesWatch& instance() { return installedFilter<FramesWatch>(); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
                xcb_connection_t* c = x11Connection();
                if (c && p->atom == atom(c, NetFrameExtents)) offersRecord().frames.changed(p->window);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                offersRecord().frames.changed(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
                break;
            default: break;
        }
        return false;
    }
};

// The frame extents the window manager tells for the window, in the window
// server's pixels: read from the server once, then kept till it tells a change.
std::optional<FrameExtents> toldFrame(xcb_connection_t* c, xcb_window_t win) {
    const xcb_atom_t extents = atom(c, NetFrameExtents);
    if (!extents) return std::nullopt;
    FramesWatch::instance();
    ToldFrames& told = offersRecord().frames;
    if (const std::optional<FrameExtents>* known = told.known(win)) return *known;
    const std::optional<FrameExtents> frame = ToldFrameRead(
        values32(xcb_get_property_reply(c, xcb_get_property(c, 0, win, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr)));
    told.read(win, frame);
    return frame;
}

std::optional<QMargins> extentsOnServer(xcb_connection_t* c, xcb_window_t win) {
    const std::optional<FrameExtents> frame = toldFrame(c, win);
    if (!frame) return std::nullopt;
    return QMargins(frame->left, frame->top, frame->right, frame->bottom);
}

}  // namespace

std::optional<QMargins> FrameExtentsOf(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const std::optional<QMargins> told = extentsOnServer(c, static_cast<xcb_window_t>(window->winId()));
    if (!told) return std::nullopt;
    return LogicalMargins(*told, window->devicePixelRatioF());
}

namespace {

// The window's parent; none for a child of the root (and the root itself).
// Nothing when the server cannot tell.
std::optional<xcb_window_t> parentBelowRoot(xcb_connection_t* c, xcb_window_t w) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!r) return std::nullopt;
    const xcb_window_t parent = r->parent == r->root ? XCB_WINDOW_NONE : r->parent;
    free(r);
    return parent;
}

// The child of the root that holds the window: the window manager's frame, or
// the window itself. Nothing when the server cannot tell.
std::optional<xcb_window_t> rootChildOf(xcb_connection_t* c, xcb_window_t w) {
    for (int depth = 0; depth < 16; ++depth) {
        const std::optional<xcb_window_t> parent = parentBelowRoot(c, w);
        if (!parent) return std::nullopt;
        if (*parent == XCB_WINDOW_NONE) return w;
        w = *parent;
    }
    return std::nullopt;
}

// The window's children, bottom to top. Nothing when the server cannot tell.
std::optional<std::vector<xcb_window_t>> childrenOf(xcb_connection_t* c, xcb_window_t w) {
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!r) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(r);
    std::vector<xcb_window_t> all(children, children + xcb_query_tree_children_length(r));
    free(r);
    return all;
}

// The windows a window's property of the type WINDOW lists, in its order.
std::vector<std::uint32_t> windowsListed(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    return values32(xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_ATOM_WINDOW, 0, 65536), nullptr));
}

// The frame around the window as the window server has it now: the window
// manager's frame window around the client area. Nothing while the window is
// not framed, or when the server cannot tell.
std::optional<QMargins> frameOnServer(xcb_connection_t* c, xcb_window_t win) {
    const std::optional<xcb_window_t> frame = rootChildOf(c, win);
    if (!frame || *frame == win) return std::nullopt;
    xcb_get_geometry_reply_t* f = xcb_get_geometry_reply(c, xcb_get_geometry(c, *frame), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, win, *frame, 0, 0), nullptr);
    std::optional<FrameExtents> around;
    if (f && g && t)
        around = FrameInFrameWindow({0, 0, f->width, f->height}, f->border_width,
                                    {t->dst_x, t->dst_y, g->width, g->height});
    free(f);
    free(g);
    free(t);
    if (!around) return std::nullopt;
    return QMargins(around->left, around->top, around->right, around->bottom);
}

}  // namespace

std::optional<QMargins> FrameAround(const QWidget* window) {
    const std::optional<QMargins> told = FrameExtentsOf(window);
    xcb_connection_t* c = x11Connection();
    // The frame source's lookups are made only as far as the source asks.
    const bool running = c && !told && WindowManagerRunning();
    switch (FrameSourceOf(c != nullptr, told.has_value(), running, running && FrameExtentsToCome())) {
    case FrameSource::Told: return told;
    case FrameSource::NoFrame: return QMargins();
    case FrameSource::NotKnownYet: return std::nullopt;
    case FrameSource::FrameWindow: {
        // The toolkit's own idea of the frame is reckoned from the window's
        // size as the toolkit last had it, and kept: a size the window manager
        // gave in between (i3 passes an old one on as it frames a window)
        // leaves it wrong till the next move.
        if (!window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
        const std::optional<QMargins> around = frameOnServer(c, static_cast<xcb_window_t>(window->winId()));
        if (!around) return std::nullopt;
        return LogicalMargins(*around, window->devicePixelRatioF());
    }
    case FrameSource::Toolkit: {
        const QRect outer = window->frameGeometry(), client = window->geometry();
        const std::optional<FrameExtents> around =
            FrameBetween({outer.x(), outer.y(), outer.width(), outer.height()},
                         {client.x(), client.y(), client.width(), client.height()});
        if (!around) return std::nullopt;
        return QMargins(around->left, around->top, around->right, around->bottom);
    }
    }
    return std::nullopt;
}

std::optional<QSize> ClientSizeOf(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    // Until the window manager first maps the window, it may not have read the
    // size asked yet (awesome reads it as it takes the window on): the window
    // keeps the size it was created with meanwhile. Once mapped, the size is
    // the window manager's, also while it keeps the window unmapped (KWin
    // unmaps an iconified window).
    static const char* const kSeenMapped = "_tz_client_seen_mapped";
    const auto win = static_cast<xcb_window_t>(window->winId());
    if (window->property(kSeenMapped).toULongLong() != win) {
        if (!viewable(c, win)) return std::nullopt;
        const_cast<QWidget*>(window)->setProperty(kSeenMapped, QVariant::fromValue<qulonglong>(win));
    }
    xcb_get_geometry_reply_t* r =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
    std::optional<QSize> size;
    if (r) size = LogicalRect(QRect(0, 0, r->width, r->height), window->devicePixelRatioF()).size();
    free(r);
    return size;
}

std::optional<QRect> ClientAreaOf(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto win = static_cast<xcb_window_t>(window->winId());
    if (!viewable(c, win)) return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
    if (!g) return std::nullopt;
    const QSize size(g->width, g->height);
    const xcb_window_t root = g->root;
    free(g);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, win, root, 0, 0), nullptr);
    if (!t) return std::nullopt;
    const QRect area(QPoint(t->dst_x, t->dst_y), size);
    free(t);
    return LogicalRect(area, window->devicePixelRatioF());
}

void WatchFrameExtents(QWidget* window, std::function<void()> changed) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    PropertyWatch::instance().add(window, atom(c, NetFrameExtents), std::move(changed));
}

namespace {

xcb_window_t rootWindow(xcb_connection_t* c);
std::optional<xcb_window_t> rootChildOf(xcb_connection_t* c, xcb_window_t w);

// Whether the window's size hints name the static gravity (tz::StaticGravityRead).
bool staticGravity(xcb_connection_t* c, xcb_window_t win) {
    return StaticGravityRead(values32(xcb_get_property_reply(
        c, xcb_get_property(c, 0, win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr)));
}

// Where the window stands on the screen as the window system has it
// (tz::StandingPlaceRead), read from the server as far as the reading asks.
std::optional<StandingPlace> standingPlace(xcb_connection_t* c, xcb_window_t win) {
    PlaceLookups ask;
    ask.mapped = [c, win] { return viewable(c, win); };
    ask.client = [c, win]() -> std::optional<ScreenPoint> {
        const xcb_window_t root = rootWindow(c);
        if (root == XCB_WINDOW_NONE) return std::nullopt;
        xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, win, root, 0, 0), nullptr);
        if (!t) return std::nullopt;
        const ScreenPoint at{t->dst_x, t->dst_y};
        free(t);
        return at;
    };
    ask.told = [c, win] { return toldFrame(c, win); };
    ask.frameOf = [c](std::uint32_t w) { return rootChildOf(c, w); };
    ask.cornerOf = [c](std::uint32_t frame) -> std::optional<ScreenPoint> {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
        if (!g) return std::nullopt;
        const ScreenPoint at{g->x, g->y};
        free(g);
        return at;
    };
    return StandingPlaceRead(win, ask);
}

class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* w, std::function<QPoint()> place, std::function<void()> changed)
        : QObject(w),
          w_(w),
          place_(std::move(place)),
          changed_(std::move(changed)),
          // Without a frame there is nothing the user could drag it by.
          placing_(!w->windowFlags().testFlag(Qt::FramelessWindowHint)) {}
    QWidget* window() const { return w_; }
    // The window manager has mapped the window (FramePlacing::mapped).
    void mapped() {
        placing_.mapped();
        seen();
    }
    // An event of the window's: the check runs once the toolkit has read it
    // (and the events read with it).
    void seen() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
    }

private:
    void check() {
        pending_ = false;
        place();
        if (changed_) changed_();
    }
    void place() {
        xcb_connection_t* c = x11Connection();
        if (!c || !w_->testAttribute(Qt::WA_WState_Created) || !w_->isVisible() || w_->isMinimized()) return;
        const auto win = static_cast<xcb_window_t>(w_->winId());
        const qreal ratio = w_->devicePixelRatioF();
        const QPoint target = (QPointF(place_()) * ratio).toPoint();
        if (!placing_.check(screenPoint(target), toldFrame(c, win).value_or(FrameExtents()))) return;
        const std::optional<StandingPlace> at = standingPlace(c, win);
        if (!at || !placing_.standsAt(at->outer)) return;
        const ScreenPoint request = placing_.request(at->client, at->outer, staticGravity(c, win));
        const uint32_t values[] = {static_cast<uint32_t>(request.x), static_cast<uint32_t>(request.y)};
        xcb_configure_window(c, win, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(c);
    }
    static ScreenPoint screenPoint(QPoint p) { return ScreenPoint{p.x(), p.y()}; }

    QWidget* w_;
    std::function<QPoint()> place_;
    std::function<void()> changed_;
    bool pending_ = false;
    FramePlacing placing_;
};

// The events of the placed windows: mapped, moved or resized, framed anew.
class PlacingWatch : public QAbstractNativeEventFilter {
public:
    static PlacingWatch& instance() { return installedFilter<PlacingWatch>(); }
    void add(FramePlacer* p) {
        QWidget* w = p->window();
        const auto win = static_cast<xcb_window_t>(w->winId());
        for (auto it = placers_.begin(); it != placers_.end();)
            it = it->second == p ? placers_.erase(it) : std::next(it);
        placers_[win] = QPointer<FramePlacer>(p);
        QObject::connect(p, &QObject::destroyed, [this, win] { placers_.erase(win); });
        p->seen();
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t win = XCB_WINDOW_NONE;
        switch (e->response_type & 0x7f) {
            case XCB_MAP_NOTIFY: win = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window; break;
            case XCB_CONFIGURE_NOTIFY: win = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window; break;
            case XCB_REPARENT_NOTIFY: win = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window; break;
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                if (xcb_connection_t* c = x11Connection(); c && p->atom == atom(c, NetFrameExtents)) win = p->window;
                break;
            }
            default: return false;
        }
        const auto it = placers_.find(win);
        if (it == placers_.end() || !it->second) return false;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) it->second->mapped();
        else it->second->seen();
        return false;
    }

private:
    std::map<xcb_window_t, QPointer<FramePlacer>> placers_;
};

// Registers the window's placing as soon as it has a window of the window
// system (created before it is first shown), and again should it get another.
class PlacingStart : public QObject {
public:
    PlacingStart(QWidget* w, FramePlacer* placer) : QObject(w), placer_(placer) {
        w->installEventFilter(this);
        if (w->testAttribute(Qt::WA_WState_Created)) PlacingWatch::instance().add(placer_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = static_cast<QWidget*>(watched);
        const bool created = w->testAttribute(Qt::WA_WState_Created);
        if ((e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) && created &&
            w->internalWinId() != registered_) {
            registered_ = w->internalWinId();
            PlacingWatch::instance().add(placer_);
        }
        return false;
    }

private:
    FramePlacer* placer_;
    WId registered_ = 0;
};

}  // namespace

void KeepFramePlaced(QWidget* window, std::function<QPoint()> place, std::function<void()> changed) {
    if (!x11Connection()) return;
    new PlacingStart(window, new FramePlacer(window, std::move(place), std::move(changed)));
}

void CheckFramePlace(QWidget* window) {
    for (QObject* o : window->children())
        if (auto* placer = dynamic_cast<FramePlacer*>(o)) placer->seen();
}

namespace {

// Whether the window is shown where the user can see it (tz::ShownToTheUser).
std::optional<bool> shownWindow(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!a) return std::nullopt;
    const bool shown = ShownToTheUser(a->map_state == XCB_MAP_STATE_VIEWABLE, a->override_redirect,
                                      a->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT);
    free(a);
    return shown;
}

// The root window of the program's screen.
xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : XCB_WINDOW_NONE;
}

// The window-manager record is read again after the root tells of a change
// to what it is made of: another window manager, other hints, a work area.
class OffersWatch : public QAbstractNativeEventFilter {
public:
    static OffersWatch& instance() { return installedFilter<OffersWatch>(); }
    bool stale = true;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (stale || type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        xcb_connection_t* c = x11Connection();
        if (!c || p->window != rootWindow(c)) return false;
        if (p->atom == atom(c, NetSupportingWmCheck) || p->atom == atom(c, NetSupported) ||
            p->atom == atom(c, NetWorkarea))
            stale = true;
        return false;
    }
};

// What the root tells of the window manager (tz::OffersRead), read in two
// round trips: the root's properties and attributes together, then the
// window the window manager names as its own.
WindowManagerOffers readOffers(xcb_connection_t* c) {
    const xcb_window_t root = rootWindow(c);
    std::vector<xcb_get_window_attributes_cookie_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        roots.push_back(xcb_get_window_attributes(c, it.data->root));
    const xcb_get_property_cookie_t checkAsked =
        xcb_get_property(c, 0, root, atom(c, NetSupportingWmCheck), XCB_ATOM_WINDOW, 0, 1);
    const xcb_get_property_cookie_t supportedAsked =
        xcb_get_property(c, 0, root, atom(c, NetSupported), XCB_ATOM_ATOM, 0, 1024);
    const xcb_get_property_cookie_t areaAsked =
        xcb_get_property(c, 0, root, atom(c, NetWorkarea), XCB_ATOM_CARDINAL, 0, 4);
    RootsTold told;
    for (const xcb_get_window_attributes_cookie_t& asked : roots) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, asked, nullptr);
        told.eventMasks.push_back(a ? a->all_event_masks : 0);
        free(a);
    }
    told.check = values32(xcb_get_property_reply(c, checkAsked, nullptr));
    told.supported = values32(xcb_get_property_reply(c, supportedAsked, nullptr));
    told.workArea = values32(xcb_get_property_reply(c, areaAsked, nullptr));
    std::vector<const char*> askedNames;
    for (const std::string& hint : WindowManagerOffers::hintsAsked()) askedNames.push_back(hint.c_str());
    static const std::vector<xcb_atom_t> askedAtoms = internAll(c, askedNames);
    return OffersRead(told, askedAtoms, [c](std::uint32_t own) {
        const xcb_get_property_cookie_t selfAsked =
            xcb_get_property(c, 0, own, atom(c, NetSupportingWmCheck), XCB_ATOM_WINDOW, 0, 1);
        const xcb_get_property_cookie_t nameAsked =
            xcb_get_property(c, 0, own, atom(c, NetWmName), atom(c, Utf8String), 0, 64);
        CheckWindowTold window;
        window.check = values32(xcb_get_property_reply(c, selfAsked, nullptr));
        xcb_get_property_reply_t* named = xcb_get_property_reply(c, nameAsked, nullptr);
        if (named && named->format == 8)
            window.name.assign(static_cast<const char*>(xcb_get_property_value(named)),
                               static_cast<std::size_t>(xcb_get_property_value_length(named)));
        free(named);
        return window;
    });
}

// The record of what the window manager offers: read at its first use, and
// again once the root told of a change, or while no window manager runs (one
// may start at any time, and tells nothing of it on the root).
const WindowManagerOffers& offers(xcb_connection_t* c) {
    WindowManagerOffers& record = offersRecord();
    OffersWatch& watch = OffersWatch::instance();
    if (watch.stale || !record.running) {
        watch.stale = false;
        ToldFrames frames = std::move(record.frames);
        record = readOffers(c);
        record.frames = std::move(frames);
    }
    return record;
}

// The window the window names as its owner (WM_TRANSIENT_FOR), none when it names none.
xcb_window_t ownerOf(xcb_connection_t* c, xcb_window_t w) {
    return windowNamedBy(c, w, XCB_ATOM_WM_TRANSIENT_FOR).value_or(XCB_WINDOW_NONE);
}

}  // namespace

bool ChainOwners(const std::vector<QWidget*>& backToFront) {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    std::vector<xcb_window_t> chain;
    for (QWidget* w : backToFront)
        if (w->testAttribute(Qt::WA_WState_Created) && w->isVisible())
            chain.push_back(static_cast<xcb_window_t>(w->winId()));
    if (chain.size() < 2) return false;
    if (!offers(c).keepsOwnStackingList()) return false;
    for (const OwnerChange& change : PlanOwnerChain(chain, [c](std::uint32_t w) { return ownerOf(c, w); })) {
        if (change.owner == XCB_WINDOW_NONE)
            xcb_delete_property(c, change.window, XCB_ATOM_WM_TRANSIENT_FOR);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, change.window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW,
                                32, 1, &change.owner);
    }
    xcb_flush(c);
    return true;
}

bool RestackOnTop(const std::vector<QWidget*>& backToFront) {
    xcb_connection_t* c = x11Connection();
    if (!c || backToFront.empty() || !backToFront.front()->testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_window_t root = rootWindow(c);
    // A window manager that offers to restack windows for pagers
    // (_NET_RESTACK_WINDOW) takes a raise as a raise, and so does one that
    // follows none of the window-system standards: it has no other way to
    // stack a window.
    if (root == XCB_WINDOW_NONE || !offers(c).raisesByActivation()) return false;
    std::vector<std::uint32_t> ids;  // back to front
    std::vector<bool> ownedById;
    for (const QWidget* w : backToFront) {
        if (!w->testAttribute(Qt::WA_WState_Created)) continue;
        ids.push_back(static_cast<xcb_window_t>(w->winId()));
        ownedById.push_back(w->windowHandle() && w->windowHandle()->transientParent());
    }
    std::vector<std::uint32_t> unframed;
    const std::optional<std::vector<FramedWindow>> framed = FramedShown(
        ids, ownedById, [c](std::uint32_t w) { return rootChildOf(c, w); },
        [c](std::uint32_t frame) { return shownWindow(c, frame); }, unframed);
    if (!framed) return false;
    std::vector<xcb_window_t> clients, tops;  // back to front
    std::vector<bool> owned;
    for (const FramedWindow& f : *framed) {
        clients.push_back(f.client);
        tops.push_back(f.frame);
        owned.push_back(f.owned);
    }
    // Without a window manager the windows are the root's own children.
    if (tops.empty()) return unframed.empty();
    const std::optional<std::vector<xcb_window_t>> stacked = childrenOf(c, root);
    if (!stacked) return false;
    const std::vector<RestackRequest> requests = PlanRestack(
        tops, WindowsOnTop(*stacked, tops, [c](std::uint32_t w) { return shownWindow(c, w); }, unframed), owned);
    // Another (xfwm4) takes a raise as a request to activate the window, and
    // the activation would restack the windows again, and so on. Each window
    // out of place is asked to go just above another, which activates
    // nothing. The window manager's frames are not the program's siblings, so
    // the request goes to the root, as a window manager takes it.
    for (const RestackRequest& q : requests) {
        xcb_configure_request_event_t e{};
        e.response_type = XCB_CONFIGURE_REQUEST;
        e.stack_mode = XCB_STACK_MODE_ABOVE;
        e.parent = root;
        e.window = clients[q.window];
        e.sibling = q.sibling;
        e.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_flush(c);
    return true;
}

namespace {

QWidget* ownerOf(const QWidget* w) { return w->parentWidget() ? w->parentWidget()->window() : nullptr; }

// The windows' ids (none for a window gone or without one) and the places of
// their owners among them.
std::vector<std::uint32_t> idsOf(const std::vector<QPointer<QWidget>>& windows) {
    std::vector<std::uint32_t> ids;
    for (const QPointer<QWidget>& w : windows)
        ids.push_back(w && w->testAttribute(Qt::WA_WState_Created) ? static_cast<std::uint32_t>(w->winId()) : 0);
    return ids;
}
std::vector<int> ownersOf(const std::vector<QPointer<QWidget>>& windows) {
    std::vector<int> owners;
    for (const QPointer<QWidget>& w : windows) {
        const QWidget* owner = w ? ownerOf(w) : nullptr;
        const auto at = std::find(windows.begin(), windows.end(), owner);
        owners.push_back(owner && at != windows.end() ? static_cast<int>(at - windows.begin()) : -1);
    }
    return owners;
}

// The marker window of the window manager's echo (tz::WindowManagerEcho), and
// its moves as they come back.
class EchoWatch : public QAbstractNativeEventFilter {
public:
    static EchoWatch& instance() { return installedFilter<EchoWatch>(); }
    // `done` runs once the window manager has handled the requests made so
    // far; a later call for the same `context` replaces it.
    void after(xcb_connection_t* c, xcb_window_t root, QObject* context, std::function<void()> done) {
        if (!marker_ || markerRoot_ != root) {
            marker_ = xcb_generate_id(c);
            markerRoot_ = root;
            const uint32_t mask[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
            xcb_create_window(c, 0, marker_, root, tz::WindowManagerEcho::kMarkerX, -10, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, mask);
        }
        const uint32_t x[] = {static_cast<uint32_t>(
            echo_.ask(context, [alive = QPointer<QObject>(context), done = std::move(done)] {
                if (alive) done();
            }))};
        xcb_configure_window(c, marker_, XCB_CONFIG_WINDOW_X, x);
        xcb_flush(c);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !echo_.waiting()) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
        const auto* n = static_cast<const xcb_configure_notify_event_t*>(message);
        if (n->window != marker_) return false;
        for (const std::function<void()>& done : echo_.moved(n->x)) done();
        return false;
    }

private:
    tz::WindowManagerEcho echo_;
    xcb_window_t marker_ = XCB_WINDOW_NONE;
    xcb_window_t markerRoot_ = XCB_WINDOW_NONE;
};

// Once the window manager has handled the raises, asks what they left out of
// place (see KeepRaisedAboveOwners).
class StackingCheck : public QObject {
public:
    static StackingCheck& instance() {
        static auto* check = new StackingCheck;
        return *check;
    }
    void ask(xcb_connection_t* c, xcb_window_t root, const std::vector<QWidget*>& raised) {
        markerRoot_ = root;
        raised_.assign(raised.begin(), raised.end());
        EchoWatch::instance().after(c, root, this, [this] { check(); });
    }

private:
    void check() {
        xcb_connection_t* c = x11Connection();
        if (!c) return;
        const xcb_atom_t stacking = atom(c, NetClientListStacking), restack = atom(c, NetRestackWindow);
        // The managed windows, bottom to top, as the window manager has them now.
        const std::vector<std::uint32_t> stack = windowsListed(c, markerRoot_, stacking);
        const std::vector<std::uint32_t> ids = idsOf(raised_);
        // The frames as the server has them now (some window managers tell
        // their own stacking late).
        std::vector<std::uint32_t> shownFrames;
        const std::optional<std::vector<std::uint32_t>> frames = RaisedFramesRead(
            ids, [c](std::uint32_t w) { return rootChildOf(c, w); },
            [this, c] { return windowsListed(c, markerRoot_, atom(c, NetClientList)); },
            [this, c] { return childrenOf(c, markerRoot_); }, [c](std::uint32_t w) { return viewable(c, w); },
            shownFrames);
        const std::vector<RestackRequest> requests = PlanAfterRaises(ids, ownersOf(raised_), frames, shownFrames, stack);
        for (const RestackRequest& q : requests) {
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = ids[q.window];
            m.type = restack;
            m.data.data32[0] = 1;  // a request of the application's own
            m.data.data32[1] = q.sibling;
            m.data.data32[2] = XCB_STACK_MODE_BELOW;
            xcb_send_event(c, 0, markerRoot_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&m));
        }
        xcb_flush(c);
        raised_.clear();
    }

    xcb_window_t markerRoot_ = XCB_WINDOW_NONE;
    std::vector<QPointer<QWidget>> raised_;
};

}  // namespace

bool AfterWindowManager(QWidget* window, QObject* context, std::function<void()> done) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_WINDOW_NONE || !offers(c).standard) return false;
    EchoWatch::instance().after(c, root, context, std::move(done));
    return true;
}

void KeepRaisedAboveOwners(const std::vector<QWidget*>& backToFront) {
    xcb_connection_t* c = x11Connection();
    if (!c || backToFront.empty() || !backToFront.front()->testAttribute(Qt::WA_WState_Created)) return;
    if (backToFront.size() < 2) return;
    const xcb_window_t root = rootWindow(c);
    const WindowManagerOffers& o = offers(c);
    if (root == XCB_WINDOW_NONE || !o.stackingList || !o.restack) return;
    StackingCheck::instance().ask(c, root, backToFront);
}

bool FrameExtentsToCome() {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    return offers(c).frameExtents;
}

namespace {

// Whether the window manager gives the window its hidden state
// (_NET_WM_STATE_HIDDEN), and whether the window is mapped; nothing when the
// window manager names no hidden state, or on other window systems.
std::optional<HiddenState> hiddenStateOf(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto win = static_cast<xcb_window_t>(window->winId());
    if (!offers(c).hiddenState) return std::nullopt;
    // Both asked at once.
    const xcb_get_property_cookie_t statesAsked =
        xcb_get_property(c, 0, win, atom(c, NetWmState), XCB_ATOM_ATOM, 0, 1024);
    const xcb_get_window_attributes_cookie_t shownAsked = xcb_get_window_attributes(c, win);
    const std::vector<std::uint32_t> states = values32(xcb_get_property_reply(c, statesAsked, nullptr));
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, shownAsked, nullptr);
    const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return HiddenStateRead(states, atom(c, NetWmStateHidden), mapped);
}

}  // namespace

namespace {

// The panels' struts as last read, kept while the root has the same windows
// and none of them told of a change: each other program's window on the root
// is watched for its struts' changes and its map and unmap once it is read.
class StrutsWatch : public QAbstractNativeEventFilter {
public:
    static StrutsWatch& instance() { return installedFilter<StrutsWatch>(); }
    bool valid = false;
    std::vector<xcb_window_t> children;  // the root's windows when read, sorted
    std::vector<Strut> struts;
    // Watches the window's struts and map, unless it is the program's own
    // (its masks are the toolkit's) or watched already.
    void watch(xcb_connection_t* c, xcb_window_t w) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        if (OwnWindowId(w, setup->resource_id_base, setup->resource_id_mask) || !watched_.insert(w).second) return;
        const uint32_t mask[] = {XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        // A window gone meanwhile answers with an error, which is not wanted.
        xcb_discard_reply(c, xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, mask).sequence);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || watched_.empty()) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t w = XCB_WINDOW_NONE;
        switch (e->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
                xcb_connection_t* c = x11Connection();
                if (c && (p->atom == atom(c, NetWmStrutPartial) || p->atom == atom(c, NetWmStrut))) w = p->window;
                break;
            }
            case XCB_MAP_NOTIFY: w = static_cast<const xcb_map_notify_event_t*>(message)->window; break;
            case XCB_UNMAP_NOTIFY: w = static_cast<const xcb_unmap_notify_event_t*>(message)->window; break;
            case XCB_DESTROY_NOTIFY:
                w = static_cast<const xcb_destroy_notify_event_t*>(message)->window;
                if (watched_.erase(w)) valid = false;
                return false;
            default: return false;
        }
        if (w != XCB_WINDOW_NONE && watched_.count(w)) valid = false;
        return false;
    }

private:
    std::set<xcb_window_t> watched_;
};

}  // namespace

std::optional<QRect> WorkAreaByStruts(const QRect& screen, double ratio) {
    xcb_connection_t* c = x11Connection();
    if (!c) return std::nullopt;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!s) return std::nullopt;
    const xcb_atom_t partial = atom(c, NetWmStrutPartial), whole = atom(c, NetWmStrut);
    if (!partial || !whole) return std::nullopt;
    // Under a window manager that tells a work area, Qt has it.
    if (!offers(c).workAreaByStruts()) return std::nullopt;
    // A panel is a window of the root's own (override-redirect, as awesome's
    // bar, or framed by nothing) shown with a strut.
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, s->root), nullptr);
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int n = xcb_query_tree_children_length(tree);
    std::vector<xcb_window_t> now(children, children + n);
    std::sort(now.begin(), now.end());
    StrutsWatch& known = StrutsWatch::instance();
    if (!known.valid || known.children != now) {
        // Read anew, all asked at once.
        struct Asked {
            xcb_get_window_attributes_cookie_t shown;
            xcb_get_property_cookie_t partial, whole;
        };
        std::vector<Asked> asked;
        asked.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            known.watch(c, children[i]);
            asked.push_back({xcb_get_window_attributes(c, children[i]),
                             xcb_get_property(c, 0, children[i], partial, XCB_ATOM_CARDINAL, 0, 12),
                             xcb_get_property(c, 0, children[i], whole, XCB_ATOM_CARDINAL, 0, 4)});
        }
        std::vector<Strut> struts;
        for (const Asked& a : asked) {
            xcb_get_window_attributes_reply_t* at = xcb_get_window_attributes_reply(c, a.shown, nullptr);
            const bool shown = at && at->map_state == XCB_MAP_STATE_VIEWABLE;
            free(at);
            const std::optional<Strut> strut = StrutRead(shown, values32(xcb_get_property_reply(c, a.partial, nullptr)),
                                                         values32(xcb_get_property_reply(c, a.whole, nullptr)));
            if (strut) struts.push_back(*strut);
        }
        known.children = std::move(now);
        known.struts = std::move(struts);
        known.valid = true;
    }
    free(tree);
    if (known.struts.empty()) return std::nullopt;
    return AreaLeftByStruts(screen, QSize(s->width_in_pixels, s->height_in_pixels), known.struts, ratio);
}

bool IconifiedByWindowManager(const QWidget* window) { return IconifiedByHiddenState(hiddenStateOf(window)); }

bool HeldIconifiedWhileMapped(const QWidget* window) { return IconifiedWhileMapped(hiddenStateOf(window)); }

void WatchWindowStates(QWidget* window, std::function<void()> changed) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    const xcb_atom_t states = atom(c, NetWmState);
    PropertyWatch::instance().add(window, states, std::move(changed));
}

std::optional<WindowManagerState> WindowManagerStateOf(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t wmState = atom(c, WmState);
    if (!wmState) return std::nullopt;
    const std::optional<bool> iconic = IconicByWindowManagerState(
        values32(xcb_get_property_reply(c, xcb_get_property(c, 0, win, wmState, wmState, 0, 2), nullptr)));
    if (!iconic) return std::nullopt;
    return WindowManagerState{*iconic, viewable(c, win)};
}

void WatchWindowManagerState(QWidget* window, std::function<void()> noticed, std::function<void()> changed) {
    xcb_connection_t* c = x11Connection();
    if (!c) return;
    PropertyWatch::instance().add(window, atom(c, WmState), std::move(changed), std::move(noticed));
}

namespace {

// The user's presses, as the program reads the window system's events: Qt
// takes the pointer's from the X input extension, the keys' from the core
// protocol.
class UserPressWatch : public QAbstractNativeEventFilter {
public:
    static UserPressWatch& instance() { return installedFilter<UserPressWatch>(); }
    UserPressWatch() {
        if (xcb_connection_t* c = x11Connection()) {
            static const char name[] = "XInputExtension";
            xcb_query_extension_reply_t* r =
                xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr);
            if (r && r->present) inputOpcode_ = r->major_opcode;
            free(r);
        }
    }
    bool pressed() const { return pressed_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (pressed_ || type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        const auto* g = kind == XCB_GE_GENERIC ? static_cast<const xcb_ge_generic_event_t*>(message) : nullptr;
        if (IsUserPress(kind, g ? g->extension : 0, g ? g->event_type : 0, inputOpcode_)) pressed_ = true;
        return false;
    }

private:
    uint8_t inputOpcode_ = 0;
    bool pressed_ = false;
};

}  // namespace

void WatchUserPresses() {
    if (x11Connection()) UserPressWatch::instance();
}

bool UserPressedYet() { return x11Connection() && UserPressWatch::instance().pressed(); }

bool AfterServerTime(QWidget* window, std::function<void()> then) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const xcb_atom_t marker = atom(c, TrazalinTime);
    if (!marker) return false;
    PropertyWatch::instance().add(window, marker, std::move(then));
    // Nothing appended: the property's change alone, which the server stamps with its time.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()), marker,
                        XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(c);
    return true;
}

void ShowAsOwnedWindow(QWidget* window) {
    new OwnedHints(window);
    if (window->isVisible()) writeOwnedHints(window);
}

bool StacksByFocusAlone() {
    xcb_connection_t* c = x11Connection();
    return c && offers(c).stacksByFocusAlone();
}

bool WindowManagerRunning() {
    xcb_connection_t* c = x11Connection();
    return c && offers(c).running;
}

std::optional<WindowManagerOffers> CurrentWindowManagerOffers() {
    xcb_connection_t* c = x11Connection();
    if (!c) return std::nullopt;
    return offers(c);
}

std::optional<bool> HasInputFocus(const QWidget* window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r) return std::nullopt;
    const xcb_window_t focus = r->focus;
    free(r);
    return FocusWithin(static_cast<xcb_window_t>(window->winId()), focus,
                       [c](std::uint32_t w) { return parentBelowRoot(c, w); });
}

bool PointerButtonDown() {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
    constexpr uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                 XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
    const bool down = r && (r->mask & buttons);
    free(r);
    return down;
}

void LeadByMainWindow(QWidget* main) {
    new ClientLeader(main);
}

void AllowMinimiseWithoutButton(QWidget* window) {
    new MinimiseHints(window);
    if (window->isVisible()) writeHints(window);
}

}  // namespace tz::front
