// Renders the scalable icon into the PNG sizes of the icon theme: render_icon ICON.svg FOLDER
// writes FOLDER/<N>x<N>/apps/zorodod.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icon ICON.svg FOLDER\n");
        return 2;
    }
    // Qt picks its platform when the application is built, so the offscreen platform must be set
    // first; it lets the tool render with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QDir().mkpath(folder);
        // Each size starts fully transparent, so whatever the SVG leaves uncovered stays clear,
        // and rendering with no bounds fills the whole image.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        // Ending the painter before saving finishes its drawing into the image.
        painter.end();
        if (!image.save(folder + "/zorodod.png")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
