// The commands of the command line, each with the options the parser filled in. Every command
// returns its exit code: 0 success, 1 refusal, error or failed write, 2 bad usage.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ChartRenderer.h"
#include "cli/ViewOptions.h"

namespace zorodod {

int SamplesCommand(const std::string& file, int cut, std::ostream& out, std::ostream& err);
int IdentityCommand(const std::string& file, int cut, std::ostream& out, std::ostream& err);
int ParamsCommand(const ViewOptions& view, std::ostream& out, std::ostream& err);

struct CreateOptions {
    std::string type; // "horizontal", "vertical"
    std::string unit = "eemax";
    std::optional<std::string> identity; // "f1|f2|…|f9"
    std::string points;                  // a file, or "-" for standard input
    OutputFile output;
};
int CreateCommand(const CreateOptions& options, std::istream& in, std::ostream& err);

struct EdxOptions {
    SlotFiles slots;
    std::optional<std::string> description;
    std::string gain;
    std::string source;     // "", "a", "b", "ab"
    int cuts = 0;           // 0: the window's default
    int hCut = 0, vCut = 0; // one maker's file: the cuts loaded into slots A and B (0: the first of each plane)
    OutputFile output;
    std::string outDir; // not empty: each file alone into this folder
};
int EdxCommand(const EdxOptions& options, std::ostream& err);
class ConsolePlatform;
// The EDX file of the loaded slots (whose files are named `fileA`, `fileB`) with the conversion
// window's rules; messages go to `platform`. Returns the exit code.
int ConvertEdx(PatternStore& store, ConsolePlatform& platform, const std::string& fileA, const std::string& fileB,
               const std::string& description, const EdxOptions& options, const std::string& output, std::ostream& err,
               bool sync = true);

struct ImportOptions {
    std::vector<std::string> files;
    bool list = false;
    int cut = 1;
    std::string type; // "", "horizontal", "vertical"
    std::string elevation = "below";
    bool mirror = false;
    int turn = 0;
    OutputFile output;
    std::string outDir; // not empty: every cut of every file into this folder
    CsvOptions csv;
    // The outputs a batch writes before it stops and asks for --force: a catalogue, not a flood.
    std::size_t maxBatchOutputs = 10000;
};
int ImportCommand(const ImportOptions& options, std::ostream& out, std::ostream& err);

struct ConvertOptions {
    std::vector<std::string> inputs;
    std::string to; // a writer's word in the format registry: "msi", …, "edx"
    OutputFile output;
    std::string outDir;
    std::optional<std::string> gain, frequency, tilt, name, maker;
    std::string elevation = "below";     // the TIA written
    std::string readElevation = "below"; // a tagged file read
    CsvOptions csv;
    int hCut = 0, vCut = 0; // a maker's file: the cuts to take (0: the first of each plane)
};
int ConvertCommand(const ConvertOptions& options, std::ostream& err);

struct PlotOptions {
    ViewOptions view;
    int zoom = 1;
    OutputFile output;
    std::string outDir;     // not empty: each file alone into this folder
    std::string fileFormat; // with outDir: "png" (by default), "svg", "pdf"
};
int PlotCommand(const PlotOptions& options, ChartRenderer& renderer, std::ostream& err);

struct PrintOptions {
    std::string kind; // "diagram", "table-eemax", "table-db", "polar-sheet", "rect-sheet"
    ViewOptions view;
    std::optional<std::string> client;  // "CLIENTE|LOCAL|REF|DATA"
    std::optional<std::string> project; // "ESTAÇÃO|EMPRESA|ENG. PROJETO|DATA|CREA"
    std::string tableSlot;              // "", "a", "b"
    OutputFile output;
};
int PrintCommand(const PrintOptions& options, ChartRenderer& renderer, std::ostream& err);

struct AnalyzeOptions {
    std::string file;
    std::string verticalFile; // a second file: the vertical cut of a pair, for the pair's directivity
    int cut = 0;              // of a maker's file; 0: its first horizontal cut
    bool pair = false;        // FILE holds both cuts: its first horizontal and first vertical make the pair
    bool vertical = false;
    bool json = false;
};
int AnalyzeCommand(const AnalyzeOptions& options, std::ostream& out, std::ostream& err);

struct ErpOptions {
    std::string file;
    int cut = 0;
    std::string power;      // "10kW", "500 W"
    std::string gain;       // "6dBd", "8.15dBi", "6" (dBd)
    std::string loss = "0"; // dB
    int step = 10;
    bool csv = false;
    bool json = false;
};
int ErpCommand(const ErpOptions& options, std::ostream& out, std::ostream& err);
// A power with its unit, W or kW, in kW; nothing when it is no positive number with a unit.
std::optional<double> ParsePowerKw(const std::string& typed);

struct CheckOptions {
    std::string file;
    int cut = 0;
    bool protection = false; // the 2 dB in 10° rule decides too
    bool json = false;
};
// Exit 0 when the rules that decide hold, 1 when one fails or the cut does not cover the circle, 2
// for a vertical cut.
int CheckCommand(const CheckOptions& options, std::ostream& out, std::ostream& err);

struct ComposeOptions {
    std::vector<std::string> inputs; // FILE[@AZ[:P]]
    bool sum = false;                // the power sum; the envelope otherwise
    OutputFile output;
};
int ComposeCommand(const ComposeOptions& options, std::ostream& err);

struct DiffOptions {
    std::string fileA, fileB;
    bool csv = false;
};
int DiffCommand(const DiffOptions& options, std::ostream& out, std::ostream& err);

} // namespace zorodod
