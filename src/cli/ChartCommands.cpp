// The commands that render: "plot" (the display window's chart to PNG, SVG or PDF) and "print"
// (the printed sheets, through the printer path, to PDF). The renderer turns drawings into bytes;
// everything else — the view, the sheets, the output rule, the save — is the core's.
#include <filesystem>

#include "cli/Batch.h"
#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/Declaring.h"
#include "display/DisplayState.h"
#include "print/PrintedSheets.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// The output's extension checked, the path made absolute and --force honoured. An exit code, or
// -1 to go on.
int CheckOutput(const std::string& command, const OutputFile& output, const std::vector<std::string>& extensions,
                std::string& absolute, std::ostream& err) {
    // The extension is compared in lower case, so "OUT.PNG" passes. The result is 2 (from
    // UsageError) for a wrong extension, 1 when the output rule refuses, and -1 to go on; callers
    // stop on any code >= 0.
    std::string extension = LowerExtension(output.path);
    bool known = false;
    for (const auto& e : extensions) known = known || e == extension;
    if (!known) {
        std::string list;
        for (const auto& e : extensions) list += (list.empty() ? "" : ", ") + e;
        return UsageError(err, command, "a SAÍDA deve terminar em " + list);
    }
    absolute = AbsolutePath(output.path);
    std::string error;
    if (!OutputAllowed(absolute, output.force, error)) {
        err << error << '\n';
        return 1;
    }
    return -1;
}

// "A|B|C" as the boxes of a dialog, each cut where typing would stop.
std::vector<std::string> LegendTexts(const std::string& value, const std::vector<int>& limits) {
    // Gives one text per limit: missing pieces become "" and extra pieces are dropped. "A|B" with
    // three limits gives "A", "B", "".
    std::vector<std::string> pieces = SplitAt(value, '|');
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < limits.size(); ++i)
        texts.push_back(i < pieces.size() ? Left(pieces[i], static_cast<std::size_t>(limits[i])) : "");
    return texts;
}

bool IsBlankSheet(const std::string& kind) { return kind == "polar-sheet" || kind == "rect-sheet"; }

} // namespace

namespace {

// The chart as the window holds it: what was drawn since the last clear, and the banner and the
// centre box when they are visible.
std::string ChartBytes(PreparedView& view, ChartRenderer& renderer, ChartFileFormat format, int zoom) {
    // The recorded chart is replayed first, and then the banner and centre boxes are drawn over
    // it.
    const RectangularExtras& extras = view.state->Extras;
    return renderer.Chart(
        [&](DrawingSurface& surface) {
            view.chart.ReplayOnto(surface);
            DrawChartBoxes(surface, extras);
        },
        format, zoom);
}

// Each file alone in slot A, its chart into the folder as <name>.<format>; a file that fails is
// named with its reason and the others go on; two files that would make the same output are not
// both drawn. On as many cores as the renderer allows; the files reach the disk together, at the end.
int PlotEachFile(const PlotOptions& options, ChartRenderer& renderer, std::ostream& err) {
    // Building the FolderBatch creates the folder before any name is made in it.
    FolderBatch batch(options.outDir);
    // --file-format has no dot, unlike -o, so "." is added when building names. Its check allows
    // only png, svg or pdf, so any other value here can only be pdf.
    std::string extension = options.fileFormat.empty() ? "png" : options.fileFormat;
    ChartFileFormat format = extension == "png"   ? ChartFileFormat::Png
                             : extension == "svg" ? ChartFileFormat::Svg
                                                  : ChartFileFormat::Pdf;
    const std::vector<std::string>& files = options.view.slots.files;
    BatchOutputs outputs = NameBatchOutputs(files, batch.Folder(), "." + extension, true);
    // A renderer that cannot draw this format on several threads limits the batch to one worker.
    // Otherwise there is one worker for every 2 files, up to 8.
    bool threaded = renderer.Threaded(format);
    return batch.Run(
        files,
        [&](std::size_t i, PatternStore&, std::ostream& messages) {
            // A file whose output an earlier file already makes fails without being read or drawn.
            if (!outputs.takenBy[i].empty()) {
                messages << OutputTakenMessage(outputs.paths[i], outputs.takenBy[i]) << '\n';
                return false;
            }
            std::string error;
            // The output rule is checked for each file at its own turn, with the --force given to
            // the command.
            if (!OutputAllowed(outputs.paths[i], options.output.force, error)) {
                messages << error << '\n';
                return false;
            }
            // A copy of the command's view is made with only file i, so each file is drawn alone
            // in slot A.
            ViewOptions view = options.view;
            view.slots.files = {files[i]};
            PreparedView prepared;
            // PrepareView follows CheckOutput's convention: a code >= 0 means it has already
            // reported the failure.
            if (PrepareView("plot", view, prepared, messages) >= 0) return false;
            // Saved unsynced; the batch syncs the folder once at the end.
            return WriteOutput(outputs.paths[i], ChartBytes(prepared, renderer, format, options.zoom), messages, false);
        },
        err, 2, threaded ? 8 : 1);
}

} // namespace

int PlotCommand(const PlotOptions& options, ChartRenderer& renderer, std::ostream& err) {
    if (!options.outDir.empty()) return PlotEachFile(options, renderer, err);
    std::string output;
    // The output is checked before the view is prepared, so an existing file is refused before any
    // input is read.
    if (int code = CheckOutput("plot", options.output, {".png", ".svg", ".pdf"}, output, err); code >= 0) return code;
    PreparedView view;
    if (int code = PrepareView("plot", options.view, view, err); code >= 0) return code;
    // The format follows the lower-cased extension, with its dot, that CheckOutput has already
    // accepted.
    std::string extension = LowerExtension(output);
    ChartFileFormat format = extension == ".png"   ? ChartFileFormat::Png
                             : extension == ".svg" ? ChartFileFormat::Svg
                                                   : ChartFileFormat::Pdf;
    return WriteOutput(output, ChartBytes(view, renderer, format, options.zoom), err) ? 0 : 1;
}

int PrintCommand(const PrintOptions& options, ChartRenderer& renderer, std::ostream& err) {
    std::string output;
    // A blank sheet takes no files and no view options, only -o and --force, so each such argument
    // is refused first.
    if (IsBlankSheet(options.kind)) {
        const ViewOptions& v = options.view;
        if (!v.slots.files.empty() || !v.slots.slotB.empty())
            return UsageError(err, "print", "uma folha em branco não leva arquivo de diagrama");
        if (!v.diag.empty() || v.offset || v.lupa || v.params || options.client || options.project ||
            !options.tableSlot.empty())
            return UsageError(err, "print", "uma folha em branco leva só -o SAÍDA [--force]");
        if (int code = CheckOutput("print", options.output, {".pdf"}, output, err); code >= 0) return code;
        // The blank sheets' platform messages go to the error stream.
        ConsolePlatform platform(err);
        std::string bytes = renderer.Sheet([&](PrintDocument& document) {
            if (options.kind == "polar-sheet") PrintBlankPolarSheet(document.Surface(), platform);
            else PrintBlankRectangularSheet(document.Surface(), platform);
            return true;
        });
        return WriteOutput(output, bytes, err) ? 0 : 1;
    }
    if (options.view.slots.files.empty() && options.view.slots.slotB.empty())
        return UsageError(err, "print", "dê ARQUIVO_A [ARQUIVO_B] ou --slot-b ARQUIVO");
    if (int code = CheckOutput("print", options.output, {".pdf"}, output, err); code >= 0) return code;
    PreparedView view;
    if (int code = PrepareView("print", options.view, view, err); code >= 0) return code;
    DisplayState& state = *view.state;
    // --table-slot is accepted only when both slots are selected.
    if (!options.tableSlot.empty() && view.store->Selected != Selection::Both)
        return UsageError(err, "print", "--table-slot só vale para uma tabela com os dois slots");
    if (options.client) state.StoreLegend(true, LegendTexts(*options.client, ClientFieldLengths()));
    if (options.project) state.StoreLegend(false, LegendTexts(*options.project, ProjectFieldLengths()));
    // An answer is queued on the view's platform before printing: No for --table-slot b, and Yes
    // otherwise, including when the option is not given.
    view.platform->answers.push_back(options.tableSlot == "b" ? MessageAnswer::No : MessageAnswer::Yes);

    // The print inputs are read from the display state once, after the legends are stored and
    // before rendering.
    struct PrintInputs inputs = state.PrintInputs();
    std::string bytes = renderer.Sheet([&](PrintDocument& document) {
        // Only the diagram's own result can fail the sheet; the two tables always report success.
        if (options.kind == "diagram") return PrintDiagram(document.Surface(), *view.platform, *view.store, inputs);
        if (options.kind == "table-eemax")
            PrintTableEemax(document.Surface(), *view.platform, *view.store, inputs, view.fileA, view.fileB);
        else PrintTableDb(document.Surface(), *view.platform, *view.store, inputs, view.fileA, view.fileB);
        return true;
    });
    return WriteOutput(output, bytes, err) ? 0 : 1;
}

// ---- The declaration: its options, and what runs it ----------------------------------------

DeclaredCommand DeclarePlot(CLI::App& app) {
    // The options live in a shared_ptr captured by the run lambda, so CLI11 can write into them at
    // parse time and the lambda can read them later.
    auto o = std::make_shared<PlotOptions>();
    auto* plot = app.add_subcommand("plot", "grava o gráfico da janela de desenho em PNG, SVG ou PDF");
    AddView(*plot, o->view);
    plot->add_option("--zoom", o->zoom, "N × 96 dpi")->type_name("N")->check(Between(1, 16));
    auto* plotOut = plot->add_option("-o", o->output.path, "SAÍDA.png, SAÍDA.svg ou SAÍDA.pdf")
                        ->type_name("SAÍDA")
                        ->check(NamedPath());
    auto* plotDir = plot->add_option("--out-dir", o->outDir,
                                     "um gráfico por ARQUIVO, cada um sozinho no slot A, em PASTA/<nome> (sem -o)")
                        ->type_name("PASTA")
                        ->check(NamedPath())
                        ->excludes(plotOut);
    plot->add_option("--file-format", o->fileFormat, "o formato dos arquivos de --out-dir (png por omissão)")
        ->type_name("FORMATO")
        ->check(OneOf({"png", "svg", "pdf"}))
        ->needs(plotDir);
    plot->add_flag("--force", o->output.force, "substitui os arquivos que existem");

    // Argument combinations CLI11 cannot express are checked here, before any file is touched. A
    // missing renderer ends in NoRenderer.
    return {plot, [o](Streams& s) {
                const SlotFiles& slots = o->view.slots;
                std::string problem;
                if (!o->outDir.empty()) {
                    if (!slots.slotB.empty())
                        problem = "--out-dir não leva --slot-b: cada ARQUIVO vai sozinho no slot A";
                    else if (slots.files.empty()) problem = "dê os ARQUIVOs do --out-dir";
                } else if (o->output.path.empty()) problem = "-o é obrigatório";
                else problem = SlotFilesProblem(slots);
                if (!problem.empty()) return UsageError(s.err, "plot", problem);
                return s.renderer ? PlotCommand(*o, *s.renderer, s.err) : NoRenderer(s.err);
            }};
}

DeclaredCommand DeclarePrint(CLI::App& app) {
    auto o = std::make_shared<PrintOptions>();
    auto* print = app.add_subcommand("print", "imprime uma folha em PDF pelo caminho da impressora");
    print->add_option("FOLHA", o->kind, "a folha")
        ->type_name("FOLHA")
        ->required()
        ->check(OneOf({"diagram", "table-eemax", "table-db", "polar-sheet", "rect-sheet"}));
    AddView(*print, o->view);
    auto* client = print->add_option("--client", o->client, "a legenda do cliente (\"ID Cliente\")")
                       ->type_name("\"CLIENTE|LOCAL|REF|DATA\"")
                       ->check(PlainText());
    print->add_option("--project", o->project, "a legenda do projeto (\"ID Projeto\")")
        ->type_name("\"ESTAÇÃO|EMPRESA|ENG. PROJETO|DATA|CREA\"")
        ->check(PlainText())
        ->excludes(client);
    print->add_option("--table-slot", o->tableSlot, "o slot da tabela de dois slots")
        ->type_name("SLOT")
        ->check(OneOf({"a", "b"}));
    AddOutput(*print, o->output, "SAÍDA.pdf");

    return {print, [o](Streams& s) {
                // More than two files are refused here; the other argument rules are checked in
                // PrintCommand.
                if (o->view.slots.files.size() > 2)
                    return UsageError(s.err, "print", "ARQUIVO_A [ARQUIVO_B]: no máximo dois arquivos");
                return s.renderer ? PrintCommand(*o, *s.renderer, s.err) : NoRenderer(s.err);
            }};
}

} // namespace zorodod
