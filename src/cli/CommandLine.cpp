#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <istream>
#include <ostream>

#include "cli/Commands.h"
#include "files/EdxExport.h"
#include "text/TextCodec.h"
#include "text/Version.h"

namespace zorodod {

namespace {

// The help in Portuguese, as the rest of the program speaks.
void PortugueseLabels(CLI::App& app) {
    auto formatter = app.get_formatter();
    formatter->label("Usage", "Uso");
    formatter->label("OPTIONS", "OPÇÕES");
    formatter->label("SUBCOMMAND", "COMANDO");
    formatter->label("SUBCOMMANDS", "COMANDOS");
    formatter->label("REQUIRED", "(obrigatório)");
    formatter->label("Positionals", "Argumentos");
    formatter->label("Excludes", "Exclui");
    formatter->label("Needs", "Requer");
    formatter->column_width(34);
}

void AddSlotFiles(CLI::App& command, SlotFiles& slots) {
    auto* files =
        command.add_option("FILE", slots.files, "FILE_A [FILE_B]: os arquivos dos slots A e B")->type_name("ARQUIVO");
    command.add_option("--slot-b", slots.slotB, "abre FILE só no slot B")->type_name("ARQUIVO")->excludes(files);
}

void AddView(CLI::App& command, ViewOptions& view) {
    AddSlotFiles(command, view.slots);
    command.add_option("--diag", view.diag, "o diagrama selecionado")
        ->type_name("SLOT")
        ->check(CLI::IsMember({"a", "b", "ab"}));
    command.add_option("--format", view.format, "o formato do gráfico")
        ->type_name("FORMATO")
        ->check(CLI::IsMember({"polar", "retangular"}));
    command.add_option("--scale", view.scale, "a escala")
        ->type_name("ESCALA")
        ->check(CLI::IsMember({"abs", "1db", "3db"}));
    auto* offset =
        command.add_option("--offset", view.offset, "gira o slot A contra o B (OffSet)")->type_name("ÂNGULO");
    auto* lupa =
        command.add_option("--lupa", view.lupa, "amplia 60° do gráfico retangular (Lupa)")->type_name("ÂNGULO");
    offset->excludes(lupa);
    command.add_flag("--params", view.params, "calcula e marca os parâmetros (Parâmetros)")->excludes(offset);
}

void AddOutput(CLI::App& command, OutputFile& output, const std::string& what) {
    command.add_option("-o", output.path, what)->type_name("OUT")->required();
    command.add_flag("--force", output.force, "substitui OUT quando existe");
}

// The reason FILE_A [FILE_B] | --slot-b FILE was given wrongly, or "".
std::string SlotFilesProblem(const SlotFiles& slots) {
    if (slots.files.empty() && slots.slotB.empty()) return "give FILE_A [FILE_B] or --slot-b FILE";
    if (slots.files.size() > 2) return "FILE_A [FILE_B]: at most two files";
    return "";
}

int NoRenderer(std::ostream& err) {
    err << "Este programa foi construído sem o desenho de gráficos\n";
    return 1;
}

} // namespace

const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names = {"samples", "identity", "params", "plot",
                                                   "print",   "edx",      "create", "import"};
    return names;
}

bool IsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const std::string& first = arguments[0];
    if (first.size() > 1 && first[0] == '-') return true;
    for (const auto& name : CommandNames())
        if (first == name) return true;
    return false;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
                   ChartRenderer* renderer) {
    CLI::App app("Zorodod " + std::string(kVersion) +
                     " — diagramas de irradiação de antenas.\n"
                     "Sem comando, abre o programa gráfico com os arquivos dados nos slots A e B.",
                 "zorodod");
    PortugueseLabels(app);
    // An option given twice is bad usage, not "the last one wins".
    app.option_defaults()->group("Opções")->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    app.set_help_flag("-h,--help", "mostra esta ajuda e sai");
    app.set_version_flag("--version", std::string("zorodod ") + kVersion, "mostra a versão e sai");
    app.require_subcommand(1, 1);

    std::string file;
    auto* samples = app.add_subcommand("samples", "os 361 níveis lidos no slot A: grau<TAB>valor");
    samples->add_option("FILE", file, "o arquivo de diagrama")->type_name("ARQUIVO")->required();
    auto* identity = app.add_subcommand("identity", "as nove linhas de identificação do diagrama");
    identity->add_option("FILE", file, "o arquivo de diagrama")->type_name("ARQUIVO")->required();

    ViewOptions paramsView;
    auto* params = app.add_subcommand("params", "o que \"Parâmetros\" mostra: HPBW, F/B e diretividade");
    AddSlotFiles(*params, paramsView.slots);
    params->add_option("--diag", paramsView.diag, "o diagrama selecionado")
        ->type_name("SLOT")
        ->check(CLI::IsMember({"a", "b", "ab"}));

    PlotOptions plotOptions;
    auto* plot = app.add_subcommand("plot", "grava o gráfico da janela de desenho em PNG, SVG ou PDF");
    AddView(*plot, plotOptions.view);
    plot->add_option("--zoom", plotOptions.zoom, "N × 96 dpi")->type_name("N")->check(CLI::Range(1, 16));
    AddOutput(*plot, plotOptions.output, "OUT.png, OUT.svg ou OUT.pdf");

    PrintOptions printOptions;
    auto* print = app.add_subcommand("print", "imprime uma folha em PDF pelo caminho da impressora");
    print->add_option("KIND", printOptions.kind, "a folha")
        ->type_name("FOLHA")
        ->required()
        ->check(CLI::IsMember({"diagram", "table-eemax", "table-db", "polar-sheet", "rect-sheet"}));
    AddView(*print, printOptions.view);
    auto* client = print->add_option("--client", printOptions.client, "a legenda do cliente (\"ID Cliente\")")
                       ->type_name("\"CLIENTE|LOCAL|REF|DATA\"");
    print->add_option("--project", printOptions.project, "a legenda do projeto (\"ID Projeto\")")
        ->type_name("\"ESTAÇÃO|EMPRESA|ENG. PROJETO|DATA|CREA\"")
        ->excludes(client);
    print->add_option("--table-slot", printOptions.tableSlot, "o slot da tabela de dois slots")
        ->type_name("SLOT")
        ->check(CLI::IsMember({"a", "b"}));
    AddOutput(*print, printOptions.output, "OUT.pdf");

    EdxOptions edxOptions;
    std::string cuts;
    auto* edx = app.add_subcommand("edx", "grava o arquivo de antena EDX (.pat) do par carregado ou de cada arquivo");
    auto* edxFiles = edx->add_option("FILE", edxOptions.slots.files, "FILE_A [FILE_B], ou FILE… com --out-dir")
                         ->type_name("ARQUIVO");
    auto* edxSlotB = edx->add_option("--slot-b", edxOptions.slots.slotB, "abre FILE só no slot B")
                         ->type_name("ARQUIVO")
                         ->excludes(edxFiles);
    edx->add_option("--description", edxOptions.description, "a descrição (até 20 caracteres)")
        ->type_name("TEXTO")
        ->check(CLI::Validator(
            [](std::string& v) {
                return CharacterCount(v) > static_cast<std::size_t>(kEdxDescriptionLength) ? "at most 20 characters"
                                                                                           : "";
            },
            "", "length"));
    edx->add_option("--gain", edxOptions.gain, "o ganho (até 4 caracteres)")
        ->type_name("TEXTO")
        ->required()
        ->check(CLI::Validator(
            [](std::string& v) {
                return CharacterCount(v) > static_cast<std::size_t>(kEdxGainLength) ? "at most 4 characters" : "";
            },
            "", "length"));
    auto* source = edx->add_option("--source", edxOptions.source, "o que converter")
                       ->type_name("SLOT")
                       ->check(CLI::IsMember({"a", "b", "ab"}));
    auto* edxCuts = edx->add_option("--cuts", cuts, "os cortes de elevação (com --source ab)")
                        ->type_name("N")
                        ->check(CLI::IsMember({"1", "8", "12", "36", "72"}));
    auto* edxOut = edx->add_option("-o", edxOptions.output.path, "o arquivo EDX")->type_name("OUT");
    edx->add_option("--out-dir", edxOptions.outDir, "converte cada FILE sozinho em DIR/<nome>.pat")
        ->type_name("DIR")
        ->excludes(edxOut)
        ->excludes(edxSlotB)
        ->excludes(source)
        ->excludes(edxCuts);
    edx->add_flag("--force", edxOptions.output.force, "substitui os arquivos que existem");

    CreateOptions createOptions;
    auto* create = app.add_subcommand("create", "cria um arquivo de pontos a partir de pares ângulo valor");
    create->add_option("--type", createOptions.type, "o plano do diagrama")
        ->type_name("PLANO")
        ->required()
        ->check(CLI::IsMember({"horizontal", "vertical"}));
    create->add_option("--unit", createOptions.unit, "a unidade dos valores")
        ->type_name("UNIDADE")
        ->check(CLI::IsMember({"eemax", "db"}));
    create->add_option("--identity", createOptions.identity, "as nove linhas de identificação")
        ->type_name("\"f1|f2|…|f9\"");
    create->add_option("POINTS", createOptions.points, "os pontos: um arquivo, ou - para a entrada padrão")
        ->type_name("POINTS")
        ->required();
    AddOutput(*create, createOptions.output, "o arquivo de pontos");

    ImportOptions importOptions;
    auto* import =
        app.add_subcommand("import", "importa diagramas de outros fabricantes (NSMA/TIA, MSI/Planet, Radio Mobile)");
    import->add_option("FILE", importOptions.files, "o arquivo do fabricante, ou vários com --out-dir")
        ->type_name("ARQUIVO");
    auto* list = import->add_flag("--list", importOptions.list, "lista os cortes do arquivo");
    import->add_option("--cut", importOptions.cut, "o corte a importar (1 por omissão)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    import->add_option("--type", importOptions.type, "o tipo a gravar (por omissão, o do corte)")
        ->type_name("PLANO")
        ->check(CLI::IsMember({"horizontal", "vertical"}));
    import
        ->add_option("--elevation", importOptions.elevation,
                     "corte vertical NSMA/TIA: elevação positiva abaixo ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(CLI::IsMember({"below", "above"}));
    import->add_flag("--mirror", importOptions.mirror, "espelha o diagrama (Espelhar)");
    import->add_option("--turn", importOptions.turn, "gira o diagrama em graus inteiros (Girar)")->type_name("GRAUS");
    auto* importOut = import->add_option("-o", importOptions.output.path, "OUT.hor ou OUT.ver")->type_name("OUT");
    auto* importDir = import->add_option("--out-dir", importOptions.outDir, "importa cada corte de cada FILE em DIR")
                          ->type_name("DIR");
    importDir->excludes(importOut)->excludes(list);
    list->excludes(importOut);
    import->add_flag("--force", importOptions.output.force, "substitui os arquivos que existem");

    for (auto* command : app.get_subcommands({})) {
        command->group("Comandos");
        command->set_help_flag("-h,--help", "mostra esta ajuda e sai");
    }

    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) { // --help, --version
            app.exit(e, out, err);
            out.flush();
            return 0;
        }
        std::string command;
        for (auto* sub : app.get_subcommands()) command = sub->get_name();
        std::string why = e.what();
        if (!why.empty() && why.back() == '\n') why.pop_back();
        return UsageError(err, command, why);
    }

    int code = 2;
    // Nothing unexpected leaves as an exception: it is a message and a failure.
    try {
        if (samples->parsed()) code = SamplesCommand(file, out, err);
        else if (identity->parsed()) code = IdentityCommand(file, out, err);
        else if (params->parsed()) {
            std::string problem = SlotFilesProblem(paramsView.slots);
            code = !problem.empty() ? UsageError(err, "params", problem) : ParamsCommand(paramsView, out, err);
        } else if (plot->parsed()) {
            std::string problem = SlotFilesProblem(plotOptions.view.slots);
            if (!problem.empty()) code = UsageError(err, "plot", problem);
            else code = renderer ? PlotCommand(plotOptions, *renderer, err) : NoRenderer(err);
        } else if (print->parsed()) {
            const SlotFiles& slots = printOptions.view.slots;
            if (slots.files.size() > 2) code = UsageError(err, "print", "FILE_A [FILE_B]: at most two files");
            else code = renderer ? PrintCommand(printOptions, *renderer, err) : NoRenderer(err);
        } else if (edx->parsed()) {
            edxOptions.cuts = cuts.empty() ? 0 : std::stoi(cuts);
            code = EdxCommand(edxOptions, err);
        } else if (import->parsed()) {
            code = ImportCommand(importOptions, out, err);
        } else if (create->parsed()) {
            code = CreateCommand(createOptions, in, err);
        }
    } catch (const std::bad_alloc&) {
        err << "zorodod: memória insuficiente\n";
        code = 1;
    } catch (const std::exception& e) {
        err << "zorodod: erro inesperado: " << e.what() << '\n';
        code = 1;
    }
    out.flush();
    return code;
}

} // namespace zorodod
