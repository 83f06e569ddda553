// What every command's declaration shares: the validators of typed values (in Portuguese), the
// option groups several commands take (the slots' files, the view, the output), and the form of a
// declared command: its CLI11 subcommand and what runs it once its options are parsed. Each
// command family declares its own commands in its own file; the command line only assembles them.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ChartRenderer.h"
#include "cli/ViewOptions.h"

namespace zorodod {

// What a command reads and writes.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    ChartRenderer* renderer = nullptr; // "plot" and "print" fail without one
};

// A command declared on the command line, and what runs it: the exit code.
struct DeclaredCommand {
    CLI::App* command = nullptr;
    std::function<int(Streams&)> run;
};

// Each command's declaration, in its family's file.
DeclaredCommand DeclareSamples(CLI::App& app);
DeclaredCommand DeclareIdentity(CLI::App& app);
DeclaredCommand DeclareParams(CLI::App& app);
DeclaredCommand DeclarePlot(CLI::App& app);
DeclaredCommand DeclarePrint(CLI::App& app);
DeclaredCommand DeclareEdx(CLI::App& app);
DeclaredCommand DeclareCreate(CLI::App& app);
DeclaredCommand DeclareImport(CLI::App& app);
DeclaredCommand DeclareConvert(CLI::App& app);
DeclaredCommand DeclareAnalyze(CLI::App& app);
DeclaredCommand DeclareErp(CLI::App& app);
DeclaredCommand DeclareCheck(CLI::App& app);
DeclaredCommand DeclareCompose(CLI::App& app);
DeclaredCommand DeclareDiff(CLI::App& app);

// One of the words given: "2db não é um de {abs,1db,3db}".
CLI::Validator OneOf(std::vector<std::string> words);
// A whole number from `low` to `high`: "0 não está entre 1 e 16".
CLI::Validator Between(int low, int high);
// --units, --columns and --block: what to take of a CSV input.
void AddCsvOptions(CLI::App& command, CsvOptions& csv);
// Typed text holds no control character; tab is kept, and a line break becomes a blank where the
// text is written.
CLI::Validator PlainText();
// A number with an optional unit after it ("98.1", "98.1 MHz", "4°"): the number is kept, as
// files write it; anything else is refused.
CLI::Validator NumberWithOptionalUnit(std::vector<std::string_view> units, std::string what);
// A file or folder name that is not empty: -o '' is bad usage, not a failed save.
CLI::Validator NamedPath();

// --cut N: which cut of a maker's file a command reads.
void AddCut(CLI::App& command, int& cut);
// ARQUIVO (required), and --cut.
void AddFileAndCut(CLI::App& command, std::string& file, int& cut, const std::string& what);
// ARQUIVO_A [ARQUIVO_B] | --slot-b ARQUIVO, and --cut.
void AddSlotFiles(CLI::App& command, SlotFiles& slots);
// The slots and the view options of the display window.
void AddView(CLI::App& command, ViewOptions& view);
// -o OUT (required) and --force.
void AddOutput(CLI::App& command, OutputFile& output, const std::string& what);
// The reason ARQUIVO_A [ARQUIVO_B] | --slot-b ARQUIVO was given wrongly, or "".
std::string SlotFilesProblem(const SlotFiles& slots);
// A drawing command in a program built without the renderer.
int NoRenderer(std::ostream& err);

} // namespace zorodod
