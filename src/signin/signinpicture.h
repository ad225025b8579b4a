#pragma once

#include <QPixmap>

namespace kovra::signin {

// The picture at the left of the sign-in group: a person with a key, drawn at the given size.
QPixmap signInPicture(int size);

} // namespace kovra::signin
