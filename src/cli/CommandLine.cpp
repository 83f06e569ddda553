#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "cli/OutputStream.h"
#include "files/EdxExport.h"
#include "formats/Registry.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"
#include "text/Version.h"

namespace zorodod {

namespace {

// The help's option column: the value's name, "…" for several, "(obrigatório)"; which options
// exclude each other is said in the descriptions and the refusals, not in English labels.
class PortugueseFormatter : public CLI::Formatter {
public:
    // Padded by characters, not bytes: "ÂNGULO" is six columns wide.
    std::string make_option(const CLI::Option* opt, bool positional) const override {
        std::string out = "  " + make_option_name(opt, positional) + make_option_opts(opt);
        std::size_t width = CharacterCount(out);
        std::string desc = make_option_desc(opt);
        if (!desc.empty()) {
            if (width >= column_width_) out += "\n" + std::string(column_width_, ' ');
            else out += std::string(column_width_ - width, ' ');
            for (char c : desc) {
                out += c;
                if (c == '\n') out += std::string(column_width_, ' ');
            }
        }
        return out + "\n";
    }
    std::string make_option_opts(const CLI::Option* opt) const override {
        std::ostringstream out;
        if (opt->get_type_size() != 0) {
            if (!opt->get_positional() && !opt->get_type_name().empty()) out << " " << opt->get_type_name();
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) out << " …";
            if (opt->get_required()) out << " " << get_label("REQUIRED");
        }
        return out.str();
    }
};

// One of the words given: "2db não é um de {abs,1db,3db}".
CLI::Validator OneOf(std::vector<std::string> words) {
    std::string list = "{";
    for (const auto& w : words) list += (list.size() > 1 ? "," : "") + w;
    list += "}";
    return CLI::Validator(
        [words, list](std::string& value) {
            for (const auto& w : words)
                if (value == w) return std::string();
            return value + " não é um de " + list;
        },
        list, "um de");
}

// A whole number from `low` to `high`: "0 não está entre 1 e 16".
CLI::Validator Between(int low, int high) {
    std::string range = "de " + std::to_string(low) + " a " + std::to_string(high);
    return CLI::Validator(
        [low, high](std::string& value) {
            int number = 0;
            std::istringstream in(value);
            if (!(in >> number) || !in.eof()) return value + " não é um número inteiro";
            if (number < low || number > high)
                return value + " não está entre " + std::to_string(low) + " e " + std::to_string(high);
            return std::string();
        },
        range, "entre");
}

// Typed text holds no control character (an escape sequence would reach files and terminals); tab
// is kept, and a line break becomes a blank where the text is written.
CLI::Validator PlainText() {
    return CLI::Validator(
        [](std::string& value) {
            // Bytes that are not UTF-8 (an overlong C0 8A is a line end in disguise) are no text.
            if (!IsValidUtf8(value)) return std::string("o texto não é UTF-8 válido");
            std::string lines;
            for (char c : value) lines += c == '\r' || c == '\n' ? ' ' : c;
            std::string control = FirstControlCharacter(lines);
            return control.empty() ? std::string() : "caractere de controle no texto (" + control + ")";
        },
        "", "texto");
}

// A number with an optional unit after it ("98.1", "98.1 MHz", "4°"): the number is kept, as
// files write it; anything else is refused.
CLI::Validator NumberWithOptionalUnit(std::vector<std::string_view> units, std::string what) {
    return CLI::Validator(
        [units, what](std::string& value) {
            std::optional<NumberWithUnit> parsed = ParseNumberWithUnit(value, units);
            if (!parsed) return value + " não é " + what;
            value = std::string(parsed->text);
            return std::string();
        },
        "", "número");
}

// A file or folder name that is not empty: -o '' is bad usage, not a failed save.
CLI::Validator NamedPath() {
    return CLI::Validator(
        [](std::string& value) { return value.empty() ? std::string("o nome está vazio") : std::string(); }, "",
        "nome");
}

// The commands, as a refusal lists them: "samples, identity, …".
std::string CommandList() {
    std::string names;
    for (const auto& name : CommandNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The parser's own refusals in Portuguese, each form of them once, by the kind of refusal (a
// value quoted in the message is never taken for its wording).
std::string Portuguese(const std::string& kind, const std::string& why) {
    auto startsWith = [&](std::string_view prefix) { return why.rfind(prefix, 0) == 0; };
    auto endsWith = [&](std::string_view suffix) {
        return why.size() >= suffix.size() && why.compare(why.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    auto before = [&](std::string_view mark) { return why.substr(0, why.find(mark)); };
    auto after = [&](std::string_view mark) { return why.substr(why.find(mark) + mark.size()); };
    if (kind == "RequiredError") {
        if (why == "A subcommand is required" || startsWith("Requires at least 1 subcommand"))
            return "falta o comando (" + CommandList() + ")";
        if (endsWith(" is required")) return before(" is required") + " é obrigatório";
    } else if (kind == "ExtrasError") {
        if (startsWith("The following argument was not expected: "))
            return "argumento inesperado: " + after("not expected: ");
        if (startsWith("The following arguments were not expected: "))
            return "argumentos inesperados: " + after("not expected: ");
    } else if (kind == "ExcludesError") {
        if (why.find(" excludes ") != std::string::npos)
            return before(" excludes ") + " não pode ser dado junto com " + after(" excludes ");
    } else if (kind == "RequiresError") {
        if (why.find(" requires ") != std::string::npos)
            return before(" requires ") + " precisa de " + after(" requires ");
    } else if (kind == "ArgumentMismatch") {
        if (why.find(": At Most ") != std::string::npos) return before(": At Most ") + " foi dado mais de uma vez";
        if (why.find(": At least ") != std::string::npos) return before(": At least ") + " precisa de mais valores";
        if (startsWith("Expected ") && why.find(" to ") != std::string::npos) {
            std::string name = after(" to ");
            return name.substr(0, name.rfind(", got ")) + " precisa de um valor";
        }
        if (endsWith(" missing")) return before(": ") + " precisa de um valor";
        if (endsWith(" was given a disallowed flag override"))
            return before(" was given a disallowed flag override") + " não leva valor";
    } else if (kind == "ConversionError") {
        if (startsWith("Could not convert: ") && why.find(" = ") != std::string::npos) {
            std::string rest = after("Could not convert: ");
            return rest.substr(0, rest.find(" = ")) + ": " + rest.substr(rest.find(" = ") + 3) + " não é um número";
        }
        if (endsWith(": too many inputs for a flag") || endsWith(": Should be true/false or a number"))
            return before(": ") + " não leva valor";
        if (startsWith("The value ") && why.find(" is not an allowed value for ") != std::string::npos)
            return after(" is not an allowed value for ") + ": " + before(" is not an allowed value for ").substr(10) +
                   " não é um valor permitido";
    } else if (kind == "OptionNotFound") {
        if (endsWith(" not found")) return before(" not found") + " não existe";
    }
    return why; // a ValidationError: "--scale: " and the validator's own Portuguese words
}

// The help in Portuguese, as the rest of the program speaks.
void PortugueseLabels(CLI::App& app) {
    app.formatter(std::make_shared<PortugueseFormatter>());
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

// --cut N: which cut of a maker's file a command reads.
void AddCut(CLI::App& command, int& cut) {
    command
        .add_option(
            "--cut", cut,
            "o corte de um arquivo de fabricante, como import --list os numera (por omissão o primeiro horizontal)")
        ->type_name("N")
        ->check(Between(1, 1000));
}

void AddSlotFiles(CLI::App& command, SlotFiles& slots) {
    auto* files = command.add_option("ARQUIVO", slots.files, "ARQUIVO_A [ARQUIVO_B]: os arquivos dos slots A e B")
                      ->type_name("ARQUIVO");
    command.add_option("--slot-b", slots.slotB, "abre o ARQUIVO só no slot B (sem ARQUIVO_A)")
        ->type_name("ARQUIVO")
        ->excludes(files);
    AddCut(command, slots.cut);
}

void AddView(CLI::App& command, ViewOptions& view) {
    AddSlotFiles(command, view.slots);
    command.add_option("--diag", view.diag, "o diagrama selecionado")
        ->type_name("SLOT")
        ->check(OneOf({"a", "b", "ab"}));
    command.add_option("--format", view.format, "o formato do gráfico")
        ->type_name("FORMATO")
        ->check(OneOf({"polar", "retangular"}));
    command.add_option("--scale", view.scale, "a escala")->type_name("ESCALA")->check(OneOf({"abs", "1db", "3db"}));
    auto* offset =
        command.add_option("--offset", view.offset, "gira o slot A contra o B (OffSet; sem --lupa nem --params)")
            ->type_name("ÂNGULO");
    auto* lupa = command.add_option("--lupa", view.lupa, "amplia 60° do gráfico retangular (Lupa; sem --offset)")
                     ->type_name("ÂNGULO");
    offset->excludes(lupa);
    command.add_flag("--params", view.params, "calcula e marca os parâmetros (Parâmetros; sem --offset)")
        ->excludes(offset);
}

void AddOutput(CLI::App& command, OutputFile& output, const std::string& what) {
    command.add_option("-o", output.path, what)->type_name("SAÍDA")->check(NamedPath())->required();
    command.add_flag("--force", output.force, "substitui a SAÍDA quando existe");
}

// The reason ARQUIVO_A [ARQUIVO_B] | --slot-b ARQUIVO was given wrongly, or "".
std::string SlotFilesProblem(const SlotFiles& slots) {
    if (slots.files.empty() && slots.slotB.empty()) return "dê ARQUIVO_A [ARQUIVO_B] ou --slot-b ARQUIVO";
    if (slots.files.size() > 2) return "ARQUIVO_A [ARQUIVO_B]: no máximo dois arquivos";
    return "";
}

int NoRenderer(std::ostream& err) {
    err << "Este programa foi construído sem o desenho de gráficos\n";
    return 1;
}

} // namespace

const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names = {"samples", "identity", "params",  "plot",    "print",
                                                   "edx",     "create",   "import",  "convert", "analyze",
                                                   "erp",     "check",    "compose", "diff"};
    return names;
}

bool IsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const std::string& first = arguments[0];
    if (first.size() > 1 && first[0] == '-') return true;
    for (const auto& name : CommandNames())
        if (first == name) return true;
    // A bare word that names no file ("plotx") is a mistyped command, not a file to open.
    std::error_code ec;
    return first.find_first_of("./") == std::string::npos && !std::filesystem::exists(first, ec);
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
    samples->add_option("ARQUIVO", file, "o arquivo de diagrama")->type_name("ARQUIVO");
    auto* identity = app.add_subcommand("identity", "as nove linhas de identificação do diagrama");
    identity->add_option("ARQUIVO", file, "o arquivo de diagrama")->type_name("ARQUIVO");
    // A file named like an option ("-x.hor") is still the file: it is said missing, not unknown.
    int singleCut = 0;
    for (auto* single : {samples, identity}) {
        single->allow_extras();
        AddCut(*single, singleCut);
    }

    ViewOptions paramsView;
    auto* params = app.add_subcommand("params", "o que \"Parâmetros\" mostra: HPBW, F/B e diretividade");
    AddSlotFiles(*params, paramsView.slots);
    params->add_option("--diag", paramsView.diag, "o diagrama selecionado")
        ->type_name("SLOT")
        ->check(OneOf({"a", "b", "ab"}));

    PlotOptions plotOptions;
    auto* plot = app.add_subcommand("plot", "grava o gráfico da janela de desenho em PNG, SVG ou PDF");
    AddView(*plot, plotOptions.view);
    plot->add_option("--zoom", plotOptions.zoom, "N × 96 dpi")->type_name("N")->check(Between(1, 16));
    auto* plotOut = plot->add_option("-o", plotOptions.output.path, "SAÍDA.png, SAÍDA.svg ou SAÍDA.pdf")
                        ->type_name("SAÍDA")
                        ->check(NamedPath());
    auto* plotDir = plot->add_option("--out-dir", plotOptions.outDir,
                                     "um gráfico por ARQUIVO, cada um sozinho no slot A, em PASTA/<nome> (sem -o)")
                        ->type_name("PASTA")
                        ->check(NamedPath())
                        ->excludes(plotOut);
    plot->add_option("--file-format", plotOptions.fileFormat, "o formato dos arquivos de --out-dir (png por omissão)")
        ->type_name("FORMATO")
        ->check(OneOf({"png", "svg", "pdf"}))
        ->needs(plotDir);
    plot->add_flag("--force", plotOptions.output.force, "substitui os arquivos que existem");

    PrintOptions printOptions;
    auto* print = app.add_subcommand("print", "imprime uma folha em PDF pelo caminho da impressora");
    print->add_option("FOLHA", printOptions.kind, "a folha")
        ->type_name("FOLHA")
        ->required()
        ->check(OneOf({"diagram", "table-eemax", "table-db", "polar-sheet", "rect-sheet"}));
    AddView(*print, printOptions.view);
    auto* client = print->add_option("--client", printOptions.client, "a legenda do cliente (\"ID Cliente\")")
                       ->type_name("\"CLIENTE|LOCAL|REF|DATA\"")
                       ->check(PlainText());
    print->add_option("--project", printOptions.project, "a legenda do projeto (\"ID Projeto\")")
        ->type_name("\"ESTAÇÃO|EMPRESA|ENG. PROJETO|DATA|CREA\"")
        ->check(PlainText())
        ->excludes(client);
    print->add_option("--table-slot", printOptions.tableSlot, "o slot da tabela de dois slots")
        ->type_name("SLOT")
        ->check(OneOf({"a", "b"}));
    AddOutput(*print, printOptions.output, "SAÍDA.pdf");

    EdxOptions edxOptions;
    std::string cuts;
    auto* edx = app.add_subcommand("edx", "grava o arquivo de antena EDX (.pat) do par carregado ou de cada arquivo");
    auto* edxFiles =
        edx->add_option("ARQUIVO", edxOptions.slots.files, "ARQUIVO_A [ARQUIVO_B], ou ARQUIVO… com --out-dir")
            ->type_name("ARQUIVO");
    auto* edxSlotB = edx->add_option("--slot-b", edxOptions.slots.slotB, "abre o ARQUIVO só no slot B (sem ARQUIVO_A)")
                         ->type_name("ARQUIVO")
                         ->excludes(edxFiles);
    edx->add_option("--description", edxOptions.description, "a descrição (até 20 caracteres)")
        ->type_name("TEXTO")
        ->check(PlainText())
        ->check(CLI::Validator(
            [](std::string& v) {
                return CharacterCount(v) > static_cast<std::size_t>(kEdxDescriptionLength) ? "mais de 20 caracteres"
                                                                                           : "";
            },
            "", "length"));
    edx->add_option("--gain", edxOptions.gain, "o ganho (até 4 caracteres)")
        ->type_name("TEXTO")
        ->check(PlainText())
        ->required()
        ->check(CLI::Validator(
            [](std::string& v) {
                return CharacterCount(v) > static_cast<std::size_t>(kEdxGainLength) ? "mais de 4 caracteres" : "";
            },
            "", "length"));
    auto* source = edx->add_option("--source", edxOptions.source, "o que converter")
                       ->type_name("SLOT")
                       ->check(OneOf({"a", "b", "ab"}));
    auto* edxCuts = edx->add_option("--cuts", cuts, "os cortes de elevação (com --source ab)")
                        ->type_name("N")
                        ->check(OneOf({"1", "8", "12", "36", "72"}));
    auto* edxOut =
        edx->add_option("-o", edxOptions.output.path, "o arquivo EDX")->type_name("SAÍDA")->check(NamedPath());
    edx->add_option("--out-dir", edxOptions.outDir,
                    "converte cada ARQUIVO sozinho em PASTA/<nome>.pat (sem --slot-b, --source, --cuts nem -o)")
        ->type_name("PASTA")
        ->check(NamedPath())
        ->excludes(edxOut)
        ->excludes(edxSlotB)
        ->excludes(source)
        ->excludes(edxCuts);
    auto* edxHCut =
        edx->add_option("--h-cut", edxOptions.hCut, "o corte horizontal de um arquivo de fabricante (slot A)")
            ->type_name("N")
            ->check(Between(1, 1000));
    auto* edxVCut = edx->add_option("--v-cut", edxOptions.vCut, "o corte vertical de um arquivo de fabricante (slot B)")
                        ->type_name("N")
                        ->check(Between(1, 1000));
    for (auto* cutOption : {edxHCut, edxVCut}) cutOption->excludes(edxSlotB);
    edx->add_flag("--force", edxOptions.output.force, "substitui os arquivos que existem");

    CreateOptions createOptions;
    auto* create = app.add_subcommand("create", "cria um arquivo de pontos a partir de pares ângulo valor");
    create->add_option("--type", createOptions.type, "o plano do diagrama")
        ->type_name("PLANO")
        ->required()
        ->check(OneOf({"horizontal", "vertical"}));
    create->add_option("--unit", createOptions.unit, "a unidade dos valores")
        ->type_name("UNIDADE")
        ->check(OneOf({"eemax", "db"}));
    create->add_option("--identity", createOptions.identity, "as nove linhas de identificação")
        ->type_name("\"f1|f2|…|f9\"")
        ->check(PlainText());
    create->add_option("PONTOS", createOptions.points, "os pontos: um arquivo, ou - para a entrada padrão")
        ->type_name("PONTOS")
        ->required();
    AddOutput(*create, createOptions.output, "o arquivo de pontos");

    ImportOptions importOptions;
    auto* import = app.add_subcommand("import", "importa diagramas de outros fabricantes (" + ReaderNames() + ")");
    import->add_option("ARQUIVO", importOptions.files, "o arquivo do fabricante, ou vários com --out-dir")
        ->type_name("ARQUIVO");
    auto* list = import->add_flag("--list", importOptions.list, "lista os cortes do arquivo (sem -o nem --out-dir)");
    import->add_option("--cut", importOptions.cut, "o corte a importar (1 por omissão)")->type_name("N");
    import->add_option("--type", importOptions.type, "o tipo a gravar (por omissão, o do corte)")
        ->type_name("PLANO")
        ->check(OneOf({"horizontal", "vertical"}));
    import
        ->add_option("--elevation", importOptions.elevation,
                     "corte vertical NSMA/TIA: elevação positiva abaixo ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(OneOf({"below", "above"}));
    import->add_flag("--mirror", importOptions.mirror, "espelha o diagrama (Espelhar)");
    import->add_option("--units", importOptions.units, "os níveis de um CSV (por omissão, pelos valores)")
        ->type_name("UNIDADE")
        ->check(OneOf({"db", "attenuation", "field"}));
    import->add_option("--turn", importOptions.turn, "gira o diagrama em graus inteiros (Girar)")->type_name("GRAUS");
    auto* importOut = import->add_option("-o", importOptions.output.path, "SAÍDA.hor ou SAÍDA.ver")
                          ->type_name("SAÍDA")
                          ->check(NamedPath());
    auto* importDir =
        import->add_option("--out-dir", importOptions.outDir, "importa cada corte de cada ARQUIVO em PASTA")
            ->type_name("PASTA")
            ->check(NamedPath());
    importDir->excludes(importOut)->excludes(list);
    list->excludes(importOut);
    import->add_flag("--force", importOptions.output.force, "substitui os arquivos que existem");

    ConvertOptions convertOptions;
    auto* convert = app.add_subcommand("convert", "converte para " + WriterNamesWithExtensions());
    convert->add_option("ARQUIVO", convertOptions.inputs, "os .hor e .ver do programa, ou um arquivo de fabricante")
        ->type_name("ARQUIVO");
    convert->add_option("--to", convertOptions.to, "o formato")
        ->type_name("FORMATO")
        ->required()
        ->check(OneOf(WriterWords()));
    auto* convertOut =
        convert->add_option("-o", convertOptions.output.path, "o arquivo (os dois de um par ao lado dele)")
            ->type_name("SAÍDA")
            ->check(NamedPath());
    convert->add_option("--out-dir", convertOptions.outDir, "converte cada ARQUIVO sozinho em PASTA (sem -o)")
        ->type_name("PASTA")
        ->check(NamedPath())
        ->excludes(convertOut);
    convert->add_option("--gain", convertOptions.gain, "o ganho com a unidade (8.5dBd, 10.65dBi)")
        ->type_name("GANHO")
        ->check(PlainText());
    convert->add_option("--frequency", convertOptions.frequency, "a frequência em MHz")
        ->type_name("MHZ")
        ->transform(NumberWithOptionalUnit({"mhz"}, "uma frequência em MHz (98.1)"));
    convert->add_option("--tilt", convertOptions.tilt, "o tilt elétrico em graus, positivo para baixo")
        ->type_name("GRAUS")
        ->transform(NumberWithOptionalUnit({"°", "graus", "grau", "deg"}, "um tilt em graus (4)"));
    convert->add_option("--name", convertOptions.name, "o modelo da antena")->type_name("TEXTO")->check(PlainText());
    convert->add_option("--maker", convertOptions.maker, "o fabricante")->type_name("TEXTO")->check(PlainText());
    convert->add_option("--elevation", convertOptions.elevation, "TIA: elevação positiva abaixo ou acima do horizonte")
        ->type_name("SENTIDO")
        ->check(OneOf({"below", "above"}));
    convert->add_option("--units", convertOptions.units, "os níveis de um CSV (por omissão, pelos valores)")
        ->type_name("UNIDADE")
        ->check(OneOf({"db", "attenuation", "field"}));
    convert->add_option("--h-cut", convertOptions.hCut, "o corte horizontal de um arquivo de fabricante")
        ->type_name("N");
    convert->add_option("--v-cut", convertOptions.vCut, "o corte vertical de um arquivo de fabricante")->type_name("N");
    convert->add_flag("--force", convertOptions.output.force, "substitui os arquivos que existem");

    AnalyzeOptions analyzeOptions;
    auto* analyze = app.add_subcommand("analyze", "analisa o diagrama: lóbulos, nulos, larguras, frente-costas, "
                                                  "extremos e, num corte vertical, tilt e preenchimento de nulo");
    analyze->add_option("ARQUIVO", analyzeOptions.file, "o arquivo de diagrama")->type_name("ARQUIVO")->required();
    AddCut(*analyze, analyzeOptions.cut);
    analyze->add_flag("--vertical", analyzeOptions.vertical, "lê o diagrama como corte vertical (horizonte a 90°)");
    analyze->add_flag("--json", analyzeOptions.json, "um objeto JSON em vez do texto");

    ErpOptions erpOptions;
    auto* erp = app.add_subcommand("erp", "a ERP por radial, da potência, das perdas e do ganho");
    erp->add_option("ARQUIVO", erpOptions.file, "o diagrama horizontal")->type_name("ARQUIVO")->required();
    AddCut(*erp, erpOptions.cut);
    erp->add_option("--power", erpOptions.power, "a potência do transmissor em W ou kW (10kW)")
        ->type_name("POTÊNCIA")
        ->required();
    erp->add_option("--gain", erpOptions.gain, "o ganho da antena em dBd ou dBi (6dBd)")
        ->type_name("GANHO")
        ->required();
    erp->add_option("--loss", erpOptions.loss, "as perdas de linha e filtros em dB (0 por omissão)")->type_name("DB");
    erp->add_option("--step", erpOptions.step, "graus entre as linhas, a partir de 0 (10 por omissão)")
        ->type_name("GRAUS")
        ->check(Between(1, 360));
    auto* erpCsv = erp->add_flag("--csv", erpOptions.csv, "a tabela em CSV");
    erp->add_flag("--json", erpOptions.json, "um objeto JSON em vez do texto")->excludes(erpCsv);

    CheckOptions checkOptions;
    auto* check = app.add_subcommand("check", "verifica as regras de antena diretiva de FM (47 CFR 73.316); "
                                              "sai com 1 quando uma falha");
    check->add_option("ARQUIVO", checkOptions.file, "o diagrama horizontal")->type_name("ARQUIVO")->required();
    AddCut(*check, checkOptions.cut);
    check->add_flag("--json", checkOptions.json, "um objeto JSON em vez do texto");

    ComposeOptions composeOptions;
    bool envelope = false;
    auto* compose = app.add_subcommand("compose", "compõe vários diagramas horizontais girados e ponderados num .hor");
    compose
        ->add_option("ARQUIVO", composeOptions.inputs,
                     "ARQUIVO[@AZIMUTE[:POTÊNCIA]]: o diagrama, seu azimute e "
                     "sua potência relativa (1 por omissão)")
        ->type_name("ARQUIVO")
        ->required();
    auto* composeEnvelope = compose->add_flag("--envelope", envelope, "a envoltória: o maior campo de cada azimute");
    compose->add_flag("--sum", composeOptions.sum, "a soma das potências das fontes")->excludes(composeEnvelope);
    AddOutput(*compose, composeOptions.output, "SAÍDA.hor");

    DiffOptions diffOptions;
    auto* diff = app.add_subcommand("diff", "a diferença A - B em dB grau a grau e a maior diferença");
    diff->add_option("ARQUIVO_A", diffOptions.fileA, "o diagrama A")->type_name("ARQUIVO_A")->required();
    diff->add_option("ARQUIVO_B", diffOptions.fileB, "o diagrama B")->type_name("ARQUIVO_B")->required();
    diff->add_flag("--csv", diffOptions.csv, "a tabela em CSV");

    for (auto* command : app.get_subcommands({})) {
        command->group("Comandos");
        command->set_help_flag("-h,--help", "mostra esta ajuda e sai");
    }

    // A first word that is neither a command nor a file: said with the commands there are.
    if (!arguments.empty() && arguments[0].find_first_of("./") == std::string::npos && arguments[0][0] != '-' &&
        std::find(CommandNames().begin(), CommandNames().end(), arguments[0]) == CommandNames().end()) {
        return UsageError(err, "", arguments[0] + " não é um comando nem um arquivo (comandos: " + CommandList() + ")");
    }
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) { // --help, --version
            app.exit(e, out, err);
            return FinishOutput(out, err, 0);
        }
        std::string command;
        for (auto* sub : app.get_subcommands()) command = sub->get_name();
        std::string why = e.what();
        if (!why.empty() && why.back() == '\n') why.pop_back();
        std::string kind = dynamic_cast<const CLI::ExtrasError*>(&e) ? "ExtrasError" : e.get_name();
        return UsageError(err, command, Portuguese(kind, why));
    }

    int code = 2;
    // Nothing unexpected leaves as an exception: it is a message and a failure.
    try {
        if (samples->parsed() || identity->parsed()) {
            CLI::App* command = samples->parsed() ? samples : identity;
            std::vector<std::string> extra = command->remaining();
            extra.erase(std::remove(extra.begin(), extra.end(), "--"), extra.end());
            if (file.empty() && extra.size() == 1) file = extra[0];
            else if (!extra.empty())
                return UsageError(err, command->get_name(), "argumento inesperado: " + extra.back());
            if (file.empty()) return UsageError(err, command->get_name(), "ARQUIVO é obrigatório");
            code = samples->parsed() ? SamplesCommand(file, singleCut, out, err)
                                     : IdentityCommand(file, singleCut, out, err);
        } else if (params->parsed()) {
            std::string problem = SlotFilesProblem(paramsView.slots);
            code = !problem.empty() ? UsageError(err, "params", problem) : ParamsCommand(paramsView, out, err);
        } else if (plot->parsed()) {
            const SlotFiles& slots = plotOptions.view.slots;
            std::string problem;
            if (!plotOptions.outDir.empty()) {
                if (!slots.slotB.empty()) problem = "--out-dir não leva --slot-b: cada ARQUIVO vai sozinho no slot A";
                else if (slots.files.empty()) problem = "dê os ARQUIVOs do --out-dir";
            } else if (plotOptions.output.path.empty()) problem = "-o é obrigatório";
            else problem = SlotFilesProblem(slots);
            if (!problem.empty()) code = UsageError(err, "plot", problem);
            else code = renderer ? PlotCommand(plotOptions, *renderer, err) : NoRenderer(err);
        } else if (print->parsed()) {
            const SlotFiles& slots = printOptions.view.slots;
            if (slots.files.size() > 2)
                code = UsageError(err, "print", "ARQUIVO_A [ARQUIVO_B]: no máximo dois arquivos");
            else code = renderer ? PrintCommand(printOptions, *renderer, err) : NoRenderer(err);
        } else if (edx->parsed()) {
            edxOptions.cuts = cuts.empty() ? 0 : std::stoi(cuts);
            code = EdxCommand(edxOptions, err);
        } else if (import->parsed()) {
            code = ImportCommand(importOptions, out, err);
        } else if (convert->parsed()) {
            code = ConvertCommand(convertOptions, err);
        } else if (analyze->parsed()) {
            code = AnalyzeCommand(analyzeOptions, out, err);
        } else if (erp->parsed()) {
            code = ErpCommand(erpOptions, out, err);
        } else if (check->parsed()) {
            code = CheckCommand(checkOptions, out, err);
        } else if (compose->parsed()) {
            code = !envelope && !composeOptions.sum ? UsageError(err, "compose", "dê --envelope ou --sum")
                                                    : ComposeCommand(composeOptions, err);
        } else if (diff->parsed()) {
            code = DiffCommand(diffOptions, out, err);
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
    return FinishOutput(out, err, code);
}

} // namespace zorodod
