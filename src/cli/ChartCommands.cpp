#include "cli/ChartCommands.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <filesystem>
#include <set>
#include <cstdio>
#include <memory>

#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "cli/ConsolePlatform.h"
#include "cli/ViewOptions.h"
#include "display/DisplayState.h"
#include "graphics/RecordingSurface.h"
#include "print/PrintedSheets.h"
#include "qt/PainterSurface.h"
#include "qt/PrinterDocument.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

int Usage(std::ostream& err, const std::string& why) { return UsageError(err, why); }

// Fonts and painting need a GUI application; the command line runs it on the offscreen platform.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes about the environment are no result of this command: keep stderr for ours.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "zorodod";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// The chart as the window holds it after the commands: what was drawn since the last clear, and the
// banner and centre box when they are visible.
void DrawView(const RecordingSurface& chart, const RectangularExtras& extras, DrawingSurface& surface) {
    chart.ReplayOnto(surface);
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

// The output: the extension `extension` (".pdf" ...) checked, made absolute, and --force honoured.
int CheckOutput(const ParsedArguments& args, const std::vector<std::string>& extensions, std::string& output,
                std::ostream& err) {
    auto it = args.values.find("-o");
    if (it == args.values.end() || it->second.empty()) return Usage(err, "-o OUT is required");
    std::string extension = ToLowerAscii(Right(it->second, 4));
    bool known = false;
    for (const auto& e : extensions) known = known || e == extension;
    if (!known) return Usage(err, "OUT must end in " + extensions.front() + (extensions.size() > 1 ? " ..." : ""));
    output = AbsolutePath(it->second);
    std::string error;
    if (!OutputAllowed(output, args.flags.count("--force") > 0, error)) {
        err << error << '\n';
        return 1;
    }
    return -1;
}

} // namespace

int PlotCommand(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    ParsedArguments args = ParseArguments(arguments, kViewValued, {"--force", "--params"});
    if (!args.error.empty()) return Usage(err, args.error);
    if (int code = CheckViewOptions(args, err); code >= 0) return code;
    std::string output;
    if (int code = CheckOutput(args, {".png", ".svg", ".pdf"}, output, err); code >= 0) return code;
    PreparedView view;
    if (int code = PrepareView(args, view, err); code >= 0) return code;

    EnsureGuiApplication();
    int zoom = args.values.count("--zoom") ? std::stoi(args.values.at("--zoom")) : 1;
    std::string extension = ToLowerAscii(Right(output, 4));
    const RectangularExtras& extras = view.state->Extras;
    QByteArray bytes = extension == ".png" ? RenderPng(view.chart, extras, zoom)
                       : extension == ".svg" ? RenderSvg(view.chart, extras, zoom)
                                             : RenderPdf(view.chart, extras);
    SaveResult saved = SaveFileSafely(output, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (bytes.isEmpty() || !saved.ok) {
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    return 0;
}

namespace {

// Prints through the printer path into a PDF beside OUT, then puts it in OUT's place.
template <typename Draw> int PrintToPdf(const std::string& output, std::ostream& err, Draw draw) {
    EnsureGuiApplication();
    QFileInfo target(QString::fromStdString(output));
    QString temporary = target.absolutePath() + "/." + target.fileName() + ".zorodod-print";
    QFile::remove(temporary);
    bool sent = false;
    {
        PrinterDocument document(PrinterDocument::PdfPrinter(temporary));
        sent = draw(static_cast<PrintDocument&>(document));
        sent = sent && document.Ended();
    }
    std::error_code ec;
    if (!sent || QFileInfo(temporary).size() == 0) {
        QFile::remove(temporary);
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    std::filesystem::rename(temporary.toStdString(), output, ec);
    if (ec) {
        QFile::remove(temporary);
        err << "Não foi possível gravar " << output << '\n';
        return 1;
    }
    return 0;
}

// "A|B|C" as the boxes of a dialog, each cut where typing would stop.
std::vector<std::string> LegendTexts(const std::string& value, const std::vector<std::size_t>& limits) {
    std::vector<std::string> texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        std::size_t bar = value.find('|', start);
        std::string piece = value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        texts.push_back(Left(piece, limits[i]));
        if (bar == std::string::npos) {
            start = value.size();
        } else {
            start = bar + 1;
        }
    }
    return texts;
}

} // namespace

int PrintCommand(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
    if (arguments.size() < 2) return Usage(err, "print needs a KIND");
    const std::string kind = arguments[1];
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (kind == "polar-sheet" || kind == "rect-sheet") {
        ParsedArguments args = ParseArguments(rest, {"-o"}, {"--force"});
        if (!args.error.empty()) return Usage(err, args.error);
        if (!args.files.empty()) return Usage(err, "a blank sheet takes no pattern file");
        std::string output;
        if (int code = CheckOutput(args, {".pdf"}, output, err); code >= 0) return code;
        ConsolePlatform platform(err);
        return PrintToPdf(output, err, [&](PrintDocument& document) {
            if (kind == "polar-sheet") PrintBlankPolarSheet(document.Surface(), platform);
            else PrintBlankRectangularSheet(document.Surface(), platform);
            return true;
        });
    }
    if (kind != "diagram" && kind != "table-eemax" && kind != "table-db")
        return Usage(err, "KIND is diagram, table-eemax, table-db, polar-sheet or rect-sheet");

    std::set<std::string> valued = kViewValued;
    valued.insert({"--client", "--project", "--table-slot"});
    ParsedArguments args = ParseArguments(rest, valued, {"--force", "--params"});
    if (!args.error.empty()) return Usage(err, args.error);
    if (int code = CheckViewOptions(args, err); code >= 0) return code;
    if (args.values.count("--client") && args.values.count("--project"))
        return Usage(err, "--client and --project exclude each other");
    std::string tableSlot = args.values.count("--table-slot") ? args.values.at("--table-slot") : "";
    if (!tableSlot.empty() && tableSlot != "a" && tableSlot != "b") return Usage(err, "--table-slot takes a or b");
    std::string output;
    if (int code = CheckOutput(args, {".pdf"}, output, err); code >= 0) return code;
    PreparedView view;
    if (int code = PrepareView(args, view, err); code >= 0) return code;
    DisplayState& state = *view.state;
    if (!tableSlot.empty() && view.store->CurrentDiag != "DiagA+B")
        return Usage(err, "--table-slot answers the question of two slots");
    if (args.values.count("--client"))
        state.StoreLegend(true, LegendTexts(args.values.at("--client"), {21, 21, 21, 10}));
    if (args.values.count("--project"))
        state.StoreLegend(false, LegendTexts(args.values.at("--project"), {40, 40, 40, 10, 10}));
    view.platform->answers.push_back(tableSlot == "b" ? MessageAnswer::No : MessageAnswer::Yes);

    PrintInputs inputs = state.PrintInputs();
    return PrintToPdf(output, err, [&](PrintDocument& document) {
        if (kind == "diagram") return PrintDiagram(document.Surface(), *view.platform, *view.store, inputs);
        if (kind == "table-eemax")
            PrintTableEemax(document.Surface(), *view.platform, *view.store, inputs, view.fileA, view.fileB);
        else PrintTableDb(document.Surface(), *view.platform, *view.store, inputs, view.fileA, view.fileB);
        return true;
    });
}

} // namespace zorodod
