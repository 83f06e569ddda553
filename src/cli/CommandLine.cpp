/*
 * Builds one CLI11 parser for every command family, puts its help and its refusals into
 * Portuguese, and runs the command that was parsed. RunCommandLine sets the formatter and option
 * defaults first, then lets each entry of kCommands declare its subcommand. It refuses a mistyped
 * first word before parsing. A parse failure becomes one usage line through Portuguese, help and
 * version print and exit 0, and an exception that escapes a command exits 1.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "cli/Declaring.h"
#include "cli/OutputStream.h"
#include "text/TextCodec.h"
#include "text/Version.h"

namespace zorodod {

namespace {

// Every command, in the order the help lists them; each family declares its own.
const std::pair<const char*, DeclaredCommand (*)(CLI::App&)> kCommands[] = {
    {"samples", DeclareSamples}, {"identity", DeclareIdentity}, {"params", DeclareParams}, {"plot", DeclarePlot},
    {"print", DeclarePrint},     {"edx", DeclareEdx},           {"create", DeclareCreate}, {"import", DeclareImport},
    {"convert", DeclareConvert}, {"analyze", DeclareAnalyze},   {"erp", DeclareErp},       {"check", DeclareCheck},
    {"compose", DeclareCompose}, {"diff", DeclareDiff},
};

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
            // When the name column reaches column_width_ (34), the description starts on its own
            // indented line; otherwise padding fills the column, so a 20-character name gets 14
            // blanks.
            if (width >= column_width_) out += "\n" + std::string(column_width_, ' ');
            else out += std::string(column_width_ - width, ' ');
            // Each line break inside a description is followed by the same indent, so its later
            // lines stay under the first.
            for (char c : desc) {
                out += c;
                if (c == '\n') out += std::string(column_width_, ' ');
            }
        }
        return out + "\n";
    }
    std::string make_option_opts(const CLI::Option* opt) const override {
        std::ostringstream out;
        // A type size of 0 marks a flag, which takes no value and so shows no value name; options
        // taking any number of values add " …".
        if (opt->get_type_size() != 0) {
            if (!opt->get_positional() && !opt->get_type_name().empty()) out << " " << opt->get_type_name();
            if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) out << " …";
            if (opt->get_required()) out << " " << get_label("REQUIRED");
        }
        return out.str();
    }
};

// The commands, as a refusal lists them: "samples, identity, …".
std::string CommandList() {
    std::string names;
    for (const auto& name : CommandNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// The parser's own refusals in Portuguese, each form of them once, by the kind of refusal (a
// value quoted in the message is never taken for its wording).
std::string Portuguese(const std::string& kind, const std::string& why) {
    // Anchoring at the start or end keeps a value quoted inside the message from being read as its
    // fixed wording.
    auto startsWith = [&](std::string_view prefix) { return why.rfind(prefix, 0) == 0; };
    auto endsWith = [&](std::string_view suffix) {
        return why.size() >= suffix.size() && why.compare(why.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // before gives the whole message when the mark is absent; after is used only once a check has
    // found the mark.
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
        // For "Expected … to NAME, got …" only NAME is kept: the text after " to " up to the last
        // ", got ".
        if (startsWith("Expected ") && why.find(" to ") != std::string::npos) {
            std::string name = after(" to ");
            return name.substr(0, name.rfind(", got ")) + " precisa de um valor";
        }
        if (endsWith(" missing")) return before(": ") + " precisa de um valor";
        if (endsWith(" was given a disallowed flag override"))
            return before(" was given a disallowed flag override") + " não leva valor";
    } else if (kind == "ConversionError") {
        // "Could not convert: --zoom = abc" becomes "--zoom: abc não é um número".
        if (startsWith("Could not convert: ") && why.find(" = ") != std::string::npos) {
            std::string rest = after("Could not convert: ");
            return rest.substr(0, rest.find(" = ")) + ": " + rest.substr(rest.find(" = ") + 3) + " não é um número";
        }
        if (endsWith(": too many inputs for a flag") || endsWith(": Should be true/false or a number"))
            return before(": ") + " não leva valor";
        // substr(10) drops "The value ", so "The value xyz is not an allowed value for --to" gives
        // "--to: xyz não é um valor permitido".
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
    // Set on the main app before any command is declared, so each subcommand takes this formatter
    // when it is created.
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

} // namespace

const std::vector<std::string>& CommandNames() {
    // Built once from kCommands on first use and kept for the program's life.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, declare] : kCommands) all.emplace_back(name);
        return all;
    }();
    return names;
}

bool IsCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    const std::string& first = arguments[0];
    // A lone "-" is not taken for an option and goes on to the name and file checks.
    if (first.size() > 1 && first[0] == '-') return true;
    for (const auto& name : CommandNames())
        if (first == name) return true;
    // A bare word that names no file ("plotx") is a mistyped command, not a file to open.
    std::error_code ec;
    // With the error code, a path whose status cannot be read counts as absent instead of
    // throwing; "plotx" with no such file gives true, while "a.hor" gives false and opens the
    // desktop program.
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

    std::vector<DeclaredCommand> commands;
    for (const auto& [name, declare] : kCommands) commands.push_back(declare(app));

    // An empty filter lists every declared subcommand, not only parsed ones, so all get the
    // Portuguese group and help flag.
    for (auto* command : app.get_subcommands({})) {
        command->group("Comandos");
        command->set_help_flag("-h,--help", "mostra esta ajuda e sai");
    }

    // A first word that is neither a command nor a file: said with the commands there are.
    if (!arguments.empty() && arguments[0].find_first_of("./") == std::string::npos && arguments[0][0] != '-' &&
        std::find(CommandNames().begin(), CommandNames().end(), arguments[0]) == CommandNames().end()) {
        // Refused before parsing so the message can list the commands; a word with "." or "/" is
        // left to the parser.
        return UsageError(err, "", arguments[0] + " não é um comando nem um arquivo (comandos: " + CommandList() + ")");
    }
    // CLI11's vector overload of parse takes its arguments from the back, so they are passed
    // reversed.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and version arrive as parse errors with exit code 0; app.exit prints them to out.
        if (e.get_exit_code() == 0) { // --help, --version
            app.exit(e, out, err);
            return FinishOutput(out, err, 0);
        }
        std::string command;
        // Without a filter this lists the parsed subcommands; the last one's name, or empty,
        // prefixes the usage line.
        for (auto* sub : app.get_subcommands()) command = sub->get_name();
        std::string why = e.what();
        if (!why.empty() && why.back() == '\n') why.pop_back();
        std::string kind = dynamic_cast<const CLI::ExtrasError*>(&e) ? "ExtrasError" : e.get_name();
        return UsageError(err, command, Portuguese(kind, why));
    }

    int code = 2;
    // Nothing unexpected leaves as an exception: it is a message and a failure.
    try {
        Streams streams{in, out, err, renderer};
        // Only the parsed command runs, sharing the streams and the renderer, which may be null.
        for (auto& command : commands)
            if (command.command->parsed()) code = command.run(streams);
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
