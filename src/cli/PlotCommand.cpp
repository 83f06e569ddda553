/*
 * Draws a pattern chart into a PNG, SVG or PDF file. PlotCommand checks its arguments by hand and
 * opens the slots into a PatternStore. It then drives a DisplayState through the option selections
 * the window would make, while a RecordingSurface records the drawing. The recording is replayed
 * onto a Qt paint device and saved. Bad usage returns 2 and other failures return 1.
 */
#include "cli/PlotCommand.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <memory>

#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "cli/ConsolePlatform.h"
#include "display/DisplayState.h"
#include "graphics/RecordingSurface.h"
#include "qt/PainterSurface.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// Exit code 2 marks bad usage, apart from 1 for a failed run; the usage text follows the reason.
int Usage(std::ostream& err, const std::string& why) {
    err << why << '\n' << kUsage << '\n';
    return 2;
}

// Fonts and painting need a GUI application; the command line runs it on the offscreen platform.
void EnsureGuiApplication() {
    // Only the first call builds the application; a program that already has one keeps it.
    if (QCoreApplication::instance()) return;
    // This is set before the QGuiApplication is constructed, because the platform is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes about the environment are no result of this command: keep stderr for ours.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
    // QGuiApplication keeps references to argc and argv, so they are static and outlive this call,
    // as the application does.
    static int argc = 1;
    static char name[] = "zorodod";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The chart as the window holds it after the commands: what was drawn since the last clear, and the
// banner and centre box when they are visible.
void DrawView(const RecordingSurface& chart, const RectangularExtras& extras, DrawingSurface& surface) {
    chart.ReplayOnto(surface);
    // The boxes are drawn after the replay, so they lie over the recorded chart.
    DrawChartBoxes(surface, extras);
}

QByteArray RenderPng(const RecordingSurface& state, const RectangularExtras& extras, int zoom) {
    ChartImage chart(kClientWidthMm, kClientHeightMm, zoom);
    DrawView(state, extras, chart.Surface());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    chart.Image().save(&buffer, "PNG");
    return bytes;
}

QByteArray RenderSvg(const RecordingSurface& state, const RectangularExtras& extras, int zoom) {
    // The resolution is 96 dpi per zoom step: at zoom 2 it is 192 dpi, so a width of W mm becomes
    // W / 25.4 × 192 pixels.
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
        DrawView(state, extras, surface);
    }
    return bytes;
}

QByteArray RenderPdf(const RecordingSurface& state, const RectangularExtras& extras) {
    // PDF uses a fixed 600 dpi and ignores --zoom; the drawing scale passed is 600 / 96 = 6.25.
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
        DrawView(state, extras, surface);
    }
    return bytes;
}

} // namespace

int PlotCommand(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    // Options in the first list take a value and are read from args.values; the two in the second
    // are flags read from args.flags.
    ParsedArguments args = ParseArguments(
        arguments, {"--slot-b", "--diag", "--format", "--scale", "--zoom", "-o", "--offset", "--lupa"},
        {"--force", "--params"});
    if (!args.error.empty()) return Usage(err, args.error);
    auto value = [&](const char* key, const char* fallback) {
        auto it = args.values.find(key);
        return it == args.values.end() ? std::string(fallback) : it->second;
    };
    std::string diag = value("--diag", "");
    std::string format = value("--format", "polar");
    std::string scale = value("--scale", "abs");
    std::string zoomText = value("--zoom", "1");
    std::string output = value("-o", "");
    bool offset = args.values.count("--offset") > 0;
    bool lupa = args.values.count("--lupa") > 0;
    bool params = args.flags.count("--params") > 0;
    if (!diag.empty() && diag != "a" && diag != "b" && diag != "ab") return Usage(err, "--diag takes a, b or ab");
    if (format != "polar" && format != "retangular") return Usage(err, "--format takes polar or retangular");
    if (scale != "abs" && scale != "1db" && scale != "3db") return Usage(err, "--scale takes abs, 1db or 3db");
    // The text must have one or two characters, all of them digits, before std::stoi sees it. "08"
    // gives 8, "017" is refused for its length, and "0" is refused by the range.
    if (zoomText.empty() || zoomText.size() > 2 || zoomText.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(zoomText) < 1 || std::stoi(zoomText) > 16)
        return Usage(err, "--zoom takes a whole number from 1 to 16");
    if (offset && lupa) return Usage(err, "--offset and --lupa exclude each other");
    if (offset && params) return Usage(err, "--params cannot follow --offset: the window disables it");
    if (output.empty()) return Usage(err, "-o OUT is required");
    // The last four characters are compared in lower case, so "OUT.PNG" counts as ".png".
    std::string extension = ToLowerAscii(Right(output, 4));
    if (extension != ".png" && extension != ".svg" && extension != ".pdf")
        return Usage(err, "OUT must end in .png, .svg or .pdf");
    output = AbsolutePath(output);
    std::string error;
    // The output is checked before any slot is opened or anything drawn.
    if (!OutputAllowed(output, args.flags.count("--force") > 0, error)) {
        err << error << '\n';
        return 1;
    }

    auto store = std::make_unique<PatternStore>();
    ConsolePlatform platform(err);
    std::string fileA, fileB, usageError;
    if (!OpenCommandLineSlots(*store, platform, args, fileA, fileB, usageError))
        return usageError.empty() ? 1 : Usage(err, usageError);

    RecordingSurface chart;
    DisplayState state(*store, platform, chart, fileA, fileB);
    state.Form_Load();
    if (!diag.empty()) {
        // a, b and ab select options 8, 9 and 10; an option that is not visible means its slot is
        // not loaded.
        int option = diag == "a" ? 8 : diag == "b" ? 9 : 10;
        if (!state.Option[option].visible) return Usage(err, "--diag " + diag + ": that slot is not loaded");
        state.Select(option);
    }
    state.Select(format == "polar" ? 4 : 5);
    state.Select(scale == "abs" ? 1 : scale == "1db" ? 2 : 3);
    if (offset) {
        // The text is given before its option is selected, so the selection runs with the text in
        // place.
        state.Text1_Change(args.values.at("--offset"));
        state.Select(6);
    } else if (lupa) {
        state.Text2_Change(args.values.at("--lupa"));
        state.Select(7);
    }
    // Any refusal the platform showed during the selections fails the command before anything is
    // drawn.
    if (platform.RefusalsShown() > 0) return 1;
    if (params) {
        if (!state.Option[11].visible || !state.Option[11].enabled) {
            err << "Parâmetros indisponíveis para este par de diagramas\n";
            return 1;
        }
        state.Select(11);
    }

    // Qt is started only here, after every check has passed.
    EnsureGuiApplication();
    int zoom = std::stoi(zoomText);
    QByteArray bytes = extension == ".png" ? RenderPng(chart, state.Extras, zoom)
                       : extension == ".svg" ? RenderSvg(chart, state.Extras, zoom)
                                             : RenderPdf(chart, state.Extras);
    SaveResult saved = SaveFileSafely(output, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // An empty rendering counts as a failure, as a failed save does.
    if (bytes.isEmpty() || !saved.ok) {
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    return 0;
}

} // namespace zorodod
