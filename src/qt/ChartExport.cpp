#include "qt/ChartExport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <png.h>
#include <vector>

#include "display/DisplayState.h"
#include "qt/PainterSurface.h"

namespace zorodod {

namespace {

std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string Png(const std::function<void(DrawingSurface&)>& draw, int zoom) {
    ChartImage chart(kClientWidthMm, kClientHeightMm, zoom, 1.0, true);
    draw(chart.Surface());
    return OpaquePng(chart.Image());
}

std::string Svg(const std::function<void(DrawingSurface&)>& draw, int zoom) {
    double dpi = 96.0 * zoom;
    QSizeF size(kClientWidthMm / 25.4 * dpi, kClientHeightMm / 25.4 * dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setResolution(static_cast<int>(dpi));
    svg.setTitle("Zorodod");
    {
        QPainter painter(&svg);
        PainterSurface surface(painter, dpi, zoom, size);
        draw(surface);
    }
    return Bytes(bytes);
}

std::string Pdf(const std::function<void(DrawingSurface&)>& draw) {
    constexpr int dpi = 600;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle("Zorodod");
        pdf.setCreator("Zorodod");
        pdf.setResolution(dpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(kClientWidthMm, kClientHeightMm), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&pdf);
        QSizeF size(kClientWidthMm / 25.4 * dpi, kClientHeightMm / 25.4 * dpi);
        PainterSurface surface(painter, dpi, dpi / 96.0, size);
        draw(surface);
    }
    return Bytes(bytes);
}

} // namespace

std::string OpaquePng(const QImage& source) {
    // Read where it lies: a copy of an image a painter is still drawing on would be a deep one.
    QImage converted;
    if (source.format() != QImage::Format_RGB32) converted = source.convertToFormat(QImage::Format_RGB32);
    const QImage& image = converted.isNull() ? source : converted;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    std::string bytes;
    std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
    // libpng reports an error by a long jump back here: nothing with a destructor is made below.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 2);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        png_byte* out = row.data();
        for (int x = 0; x < image.width(); ++x) {
            *out++ = static_cast<png_byte>(qRed(pixels[x]));
            *out++ = static_cast<png_byte>(qGreen(pixels[x]));
            *out++ = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

namespace {

// Fontconfig knows only the folders of the faces the charts draw with (Liberation Sans Narrow,
// Liberation Sans, Liberation Mono) under the system's rules: it reads their cache and nothing
// else, and every face the charts ask for is found and drawn as before. ZORODOD_SYSTEM_FONTS keeps the system's
// configuration.
void UseTheChartsFacesOnly() {
    if (std::getenv("ZORODOD_SYSTEM_FONTS")) return;
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\"><fontconfig>";
    bool any = false;
    for (const char* dir : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        xml += std::string("<dir>") + dir + "</dir>";
        any = true;
    }
    if (!any) return;
    // The system's rules (hinting, antialiasing, aliases) stay: the same glyphs, the same pixels.
    xml += "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
           "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) ||
        !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
        FcConfigDestroy(config);
        return;
    }
    FcConfigDestroy(config); // the current configuration holds its own reference
}

} // namespace

void EnsureGuiApplication(bool chartFacesOnly) {
    if (QCoreApplication::instance()) return;
    if (chartFacesOnly) UseTheChartsFacesOnly();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The order of a PDF's font objects follows Qt's hashes: a fixed seed gives the same bytes
    // from run to run (the creation date apart).
    QHashSeed::setDeterministicGlobalSeed();
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "zorodod";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

std::string ExportChart(const std::function<void(DrawingSurface&)>& draw, ExportFormat format, int zoom) {
    EnsureGuiApplication(true);
    switch (format) {
    case ExportFormat::Png: return Png(draw, zoom);
    case ExportFormat::Svg: return Svg(draw, zoom);
    case ExportFormat::Pdf: return Pdf(draw);
    }
    return {};
}

} // namespace zorodod
