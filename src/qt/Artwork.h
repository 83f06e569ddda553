// Pictures of the program's own making, drawn once: the main window's background, the slot lamps
// and the logo strip.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <vector>

namespace zorodod {

// Each picture is drawn at `devicePixelRatio` device pixels per logical pixel, so that it stays
// sharp on a screen scaled 2×; `size` is in logical pixels.
QPixmap BackgroundPicture(QSize size, qreal devicePixelRatio = 1);
QPixmap LampPicture(int sizePx, bool loaded, qreal devicePixelRatio = 1); // amber: open attempted; green: loaded
QPixmap LogoStrip(QSize size, qreal devicePixelRatio = 1);

// The lettering of a logo strip of `size`: one line where it fits at a readable size, otherwise
// the name above the description, each line as large as its room allows.
struct LogoLine {
    QString text;
    QFont font;
    QRectF room;
};
std::vector<LogoLine> LogoLettering(QSize size);

} // namespace zorodod
