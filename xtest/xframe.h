// What the X server shows of a top-level window: the client area and the
// outer frame the window manager put around it, read straight from the
// server (not from Qt's own bookkeeping), and the stacking order.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace xframe {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

inline xcb_connection_t* connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline QSize screenSize()
{
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    return {s->width_in_pixels, s->height_in_pixels};
}

// The ancestor of `window` that is a child of the root: the frame window,
// or the window itself while it is not reparented.
inline xcb_window_t topAncestor(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

struct Shown {
    bool viewable = false;  // mapped, and so are its ancestors
    bool framed = false;    // reparented into a frame by the window manager
    QRect client;           // in root coordinates
    QRect outer;            // the frame's outer edge, borders included
};

// Of any client window, another program's too.
inline Shown shown(xcb_window_t window)
{
    Shown s;
    xcb_connection_t* c = connection();
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root(), 0, 0), nullptr));
    if (!attributes || !geometry || !origin)
        return s;
    s.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    s.client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    const xcb_window_t top = topAncestor(window);
    s.framed = top != window;
    Reply<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
    if (frame)
        s.outer = QRect(frame->x, frame->y, frame->width + 2 * frame->border_width,
                        frame->height + 2 * frame->border_width);
    return s;
}

inline Shown shown(const QWidget* widget) { return shown(static_cast<xcb_window_t>(widget->winId())); }

// Waits (bounded) until the window manager has framed and mapped the window.
[[nodiscard]] inline bool waitFramed(const QWidget* widget, int timeoutMs = 3000)
{
    return QTest::qWaitFor([widget] {
        const Shown s = shown(widget);
        return s.viewable && s.framed;
    }, timeoutMs);
}

// Waits (bounded) until a shown window has settled: Qt has handled its
// first expose and the X server shows its frame where Qt put it.
[[nodiscard]] inline bool waitSettled(QWidget* widget, int timeoutMs = 3000)
{
    return QTest::qWaitForWindowExposed(widget, timeoutMs) && QTest::qWaitFor([widget] {
        const Shown s = shown(widget);
        return s.viewable && s.framed && s.outer.topLeft() == widget->frameGeometry().topLeft();
    }, timeoutMs);
}

// Position in the stacking order of the root's children (higher is nearer
// the front), -1 when not found.
inline int stackingIndex(const QWidget* widget)
{
    xcb_connection_t* c = connection();
    const xcb_window_t top = topAncestor(static_cast<xcb_window_t>(widget->winId()));
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr));
    if (!tree)
        return -1;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (children[i] == top)
            return i;
    return -1;
}

}  // namespace xframe
