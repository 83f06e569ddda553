#include "cli/Declaring.h"

#include <sstream>

#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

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

// --cut N: which cut of a maker's file a command reads.
void AddCut(CLI::App& command, int& cut) {
    command
        .add_option(
            "--cut", cut,
            "o corte de um arquivo de fabricante, como import --list os numera (por omissão o primeiro horizontal)")
        ->type_name("N")
        ->check(Between(1, 1000));
}

void AddCsvOptions(CLI::App& command, CsvOptions& csv) {
    command.add_option("--units", csv.units, "os níveis de um CSV (por omissão, pelos valores)")
        ->type_name("UNIDADE")
        ->check(OneOf({"db", "attenuation", "field"}));
    command
        .add_option("--columns", csv.columns,
                    "as colunas de ângulo e de nível de um CSV com mais de duas colunas numéricas (1,3)")
        ->type_name("A,L")
        ->check(CLI::Validator(
            [](std::string& typed) -> std::string {
                CsvOptions probe{"", typed, 0};
                return CsvChoiceOf(probe).angleColumn ? std::string() : "dê duas colunas diferentes, como 1,3";
            },
            "A,L"));
    command.add_option("--block", csv.block, "o bloco de ângulos repetidos de um CSV a ler (1 o primeiro)")
        ->type_name("N")
        ->check(Between(1, 1000000));
}

void AddFileAndCut(CLI::App& command, std::string& file, int& cut, const std::string& what) {
    command.add_option("ARQUIVO", file, what)->type_name("ARQUIVO")->required();
    AddCut(command, cut);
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
    command.add_option("--format", view.format, "o formato do gráfico (retangular ou rectangular)")
        ->type_name("FORMATO")
        ->transform(CLI::Validator(
            [](std::string& typed) {
                if (typed == "rectangular") typed = "retangular";
                return std::string();
            },
            ""))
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

} // namespace zorodod
