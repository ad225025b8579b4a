/*
 * Locks Caps Lock through XKB when built with KOVRA_HAVE_X11 and running on Qt's xcb platform. It
 * opens a display connection of its own and closes it again; elsewhere the function does nothing.
 */
#include "widgets/capslock.h"

#include <QGuiApplication>

#ifdef KOVRA_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace kovra::widgets {

void switchCapsLockOn()
{
#ifdef KOVRA_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XkbStateRec state{};
    // The lock is set only when its bit is off, so repeated calls send nothing.
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success &&
        (state.locked_mods & LockMask) == 0) {
        XkbLockModifiers(display, XkbUseCoreKbd, LockMask, LockMask);
        XFlush(display);
    }
    XCloseDisplay(display);
#endif
}

} // namespace kovra::widgets
