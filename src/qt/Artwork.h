// Pictures of the program's own making, drawn once: the main window's background, the slot lamps
// and the logo strip.
#pragma once

#include <QPixmap>

namespace zorodod {

QPixmap BackgroundPicture(QSize size);
QPixmap LampPicture(int sizePx, bool loaded); // amber: open attempted; green: loaded
QPixmap LogoStrip(QSize size);

} // namespace zorodod
