#pragma once

namespace kovra::widgets {

// Turns Caps Lock on when it is off, so that the user types in capitals; it is not turned back
// off later. Only an X11 desktop (Qt platform "xcb") lets a program do so: elsewhere, and when
// the display cannot be reached, nothing happens.
void switchCapsLockOn();

} // namespace kovra::widgets
