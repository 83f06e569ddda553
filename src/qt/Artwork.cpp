/*
 * Draws the program's own pictures with QPainter: a night-sky background with a polar grid and a
 * cardioid curve, a round gradient lamp whose colour depends on `loaded`, and a logo strip with a
 * dark square, a ring and the lettering. Every picture starts from Canvas, so painters work in
 * logical pixels at any ratio. LogoStrip lays its text out through LogoLettering, which shrinks
 * fonts with Fitting.
 */
#include "qt/Artwork.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace zorodod {

namespace {

// The pixmap holds size × ratio device pixels (100 × 40 at ratio 2 becomes 200 × 80), and the
// stored ratio lets a painter keep drawing in logical coordinates.
QPixmap Canvas(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The largest pixel size, from `start` down to 6, at which `text` fits in `width`.
QFont Fitting(QFont font, const QString& text, double width, int start) {
    // A start below 6 is raised to 6, and at 6 the loop stops even when the text still overflows,
    // so the result may not fit.
    font.setPixelSize(std::max(6, start));
    while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

QPixmap BackgroundPicture(QSize size, qreal ratio) {
    QPixmap pixmap = Canvas(size, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 30, 70));
    sky.setColorAt(1, QColor(0, 8, 24));
    p.fillRect(pixmap.rect(), sky);

    // A polar chart with a cardioid pattern: what the program is about.
    QPointF centre(size.width() / 2.0, size.height() * 0.34);
    // The outer ring is 30% of the shorter side, and the four rings step inward by quarters of it.
    double radius = std::min(size.width(), size.height()) * 0.30;
    p.setPen(QPen(QColor(70, 110, 170), 1));
    for (int ring = 1; ring <= 4; ++ring) p.drawEllipse(centre, radius * ring / 4, radius * ring / 4);
    for (int deg = 0; deg < 360; deg += 30) {
        double a = deg * M_PI / 180.0;
        // Angle 0 points up and grows clockwise: x takes sin and y takes −cos because screen y
        // grows downward.
        p.drawLine(centre, centre + QPointF(radius * std::sin(a), -radius * std::cos(a)));
    }
    QPolygonF curve;
    for (int deg = 0; deg <= 360; deg += 2) {
        double a = deg * M_PI / 180.0;
        // r = radius · ((1 + cos a) / 2)^1.5 gives the full radius at 0°, zero at 180°, and about
        // 0.354 · radius at 90°. The loop runs to 360 inclusive so the curve closes.
        double r = radius * std::pow((1 + std::cos(a)) / 2, 1.5);
        curve << centre + QPointF(r * std::sin(a), -r * std::cos(a));
    }
    p.setPen(QPen(QColor(255, 200, 60), 2));
    p.drawPolyline(curve);

    QFont font = p.font();
    font.setPointSizeF(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(230, 236, 245));
    p.drawText(QRectF(0, size.height() * 0.62, size.width(), 30), Qt::AlignCenter, "Zorodod");
    font.setPointSizeF(8);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(0, size.height() * 0.62 + 28, size.width(), 18), Qt::AlignCenter, "diagramas de irradiação");
    return pixmap;
}

QPixmap LampPicture(int sizePx, bool loaded, qreal ratio) {
    QPixmap pixmap = Canvas(QSize(sizePx, sizePx), ratio);
    // The transparent fill leaves only the disc visible.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = loaded ? QColor(40, 200, 80) : QColor(240, 170, 30);
    // The gradient's centre sits up and left of the disc's middle, giving a highlight.
    QRadialGradient glow(sizePx * 0.4, sizePx * 0.4, sizePx * 0.55);
    glow.setColorAt(0, colour.lighter(160));
    glow.setColorAt(1, colour.darker(130));
    p.setBrush(glow);
    p.setPen(QPen(Qt::white, 1));
    // The 2-pixel inset keeps the white outline inside the pixmap.
    p.drawEllipse(QRectF(2, 2, sizePx - 4, sizePx - 4));
    return pixmap;
}

std::vector<LogoLine> LogoLettering(QSize size) {
    const QString name = "Zorodod";
    const QString description = "diagramas de irradiação";
    double h = size.height();
    // The lettering starts at 1.3 h, right of the h × h square that LogoStrip paints, and leaves
    // 0.1 h spare at the right.
    QRectF room(h * 1.3, 0, size.width() - h * 1.4, h);
    QFont bold("Liberation Sans");
    bold.setBold(true);
    QFont one = Fitting(bold, name + " — " + description, room.width(), static_cast<int>(h * 0.55));
    // Fitting is checked again because it can stop at 6 px while still too wide. One line is kept
    // only when it fits and is at least 9 px.
    if (QFontMetricsF(one).horizontalAdvance(name + " — " + description) <= room.width() && one.pixelSize() >= 9)
        return {{name + " — " + description, one, room}};
    // Too narrow for one readable line: the name above, the description below.
    QRectF upper(room.left(), 0, room.width(), h * 0.55);
    // The lower band starts at 0.52 h, overlapping the upper one's 0.55 h slightly.
    QRectF lower(room.left(), h * 0.52, room.width(), h * 0.45);
    QFont regular("Liberation Sans");
    return {
        {name, Fitting(bold, name, upper.width(), static_cast<int>(upper.height() * 0.9)), upper},
        {description, Fitting(regular, description, lower.width(), static_cast<int>(lower.height() * 0.85)), lower}};
}

QPixmap LogoStrip(QSize size, qreal ratio) {
    QPixmap pixmap = Canvas(size, ratio);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    double h = size.height();
    p.fillRect(QRectF(0, 0, h, h), QColor(10, 30, 70));
    // The ring's pen is h / 16 wide but never under 1 px.
    p.setPen(QPen(QColor(255, 200, 60), std::max(1.0, h / 16)));
    p.drawEllipse(QPointF(h / 2, h / 2), h * 0.3, h * 0.3);
    p.setPen(QColor(10, 30, 70));
    for (const LogoLine& line : LogoLettering(size)) {
        p.setFont(line.font);
        p.drawText(line.room, Qt::AlignVCenter | Qt::AlignLeft, line.text);
    }
    return pixmap;
}

} // namespace zorodod
