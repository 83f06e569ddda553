// Every format the program reads or writes, in one table: its name as messages give it, its word on
// the command line, its extensions and dialog filters, its angle convention, and its reader and
// writer. Every list of formats (help, dialogs, --to values, messages) is made from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/PatternFile.h"

namespace zorodod {

// How a format counts a vertical cut's angles; the program's own has the front horizon at 90° and
// below it above 90°.
enum class ElevationAngles {
    Program,         // the program's own angles (Radio Mobile lines, CSV rows)
    BelowFromFront,  // the elevation from the front horizon, positive below (MSI/Planet, SPLAT!)
    AboveFromFront,  // the elevation from the front horizon, positive above (EDX)
    BelowUnlessAsked // tagged files: positive below, or above when the user says so
};

// A reader: the formats a maker's file is recognised as, in the order they are tried.
struct ReaderEntry {
    ImportFormat format;
    const char* name;           // "NSMA/TIA", as messages give it
    const char* filterCaption;  // "Diagramas NSMA/TIA", in the import's open dialog
    const char* filterPatterns; // "*.adf;*.nsm;*.pat;*.txt"
    ElevationAngles elevation;
};
const std::vector<ReaderEntry>& Readers();
const ReaderEntry& Reader(ImportFormat format);

// A writer: the formats a pattern is converted to, in the order the command line lists them.
struct WriterEntry {
    const char* word;                    // "msi", as --to takes it
    const char* name;                    // "MSI/Planet", as messages give it
    const char* extensions;              // ".msi"; ".az/.el" for a pair of files, as the help lists them
    const char* extension;               // the first file's: ".msi"
    const char* saveFilter;              // the conversion window's save dialog
    std::optional<PatternFormat> format; // nothing for EDX, written from the slots
};
const std::vector<WriterEntry>& Writers();

// The reader's name: "NSMA/TIA", "MSI/Planet", "Radio Mobile", "SPLAT!", "CSV", "EDX".
const char* ImportFormatName(ImportFormat format);
// "msi", "nsma", "tia", "ant", "splat", "csv" as the command line names them; nothing for another
// (and for "edx", which is no writer of a pattern value).
std::optional<PatternFormat> PatternFormatNamed(const std::string& name);
// The extension of the (first) file: ".msi", ".pat", ".adf", ".ant", ".az", ".csv".
const char* ExportExtension(PatternFormat format);
// The format's name as messages give it: "MSI/Planet", "NSMA", "TIA/EIA-804-B", …
const char* PatternFormatName(PatternFormat format);
// The conversion window's save filter of a format.
const char* SaveFilter(PatternFormat format);

// The lists made from the table: the --to words ("msi", …, "edx"); "NSMA/TIA, MSI/Planet, …"; "MSI/Planet
// (.msi), NSMA (.pat), … ou EDX (.pat)"; the import's open dialog filter, every reader and then every file.
std::vector<std::string> WriterWords();
std::string ReaderNames();
std::string WriterNamesWithExtensions();
const std::string& ImportFilter();

// "db", "attenuation", "field" as the command line names them; anything else is the preset.
CsvUnits CsvUnitsNamed(const std::string& name);

// Recognises and reads a file's bytes: UTF-8 or Windows-1252, or UTF-16 with its byte-order mark;
// any line ends. A file whose numbers use the comma only as their decimal mark ("-6,3") reads as
// if written with points; a tagged file, whose commas separate fields, never does.
ImportResult ReadImport(std::string_view bytes);
// The same, taking the bytes over: the text is made from them in place where it can.
ImportResult ReadImportBytes(std::string&& bytes, const CsvChoice& csv = {});
// A file by its path: a SPLAT! pair by its stem (".az" horizontal as cut 1, ".el" vertical as cut 2;
// either one given finds the other), any other file by its content, CSV last.
ImportResult ReadImportFile(const std::string& path, const CsvChoice& csv = {});
// The same for a file whose bytes were read already (a SPLAT! half still reads its pair by the path).
ImportResult ReadImportFile(const std::string& path, std::string&& bytes, const CsvChoice& csv = {});
// The names the two halves of a SPLAT! pair may have beside `path` (".az" and ".el" in either
// case); nothing when `path` is not a half.
std::vector<std::string> SplatHalfPaths(const std::string& path);

// The refusal of a file of no known format.
inline constexpr const char* kImportRefusal1 = "Formato incompativel #4";
inline constexpr const char* kImportRefusal2 = "! importação !";

// The program's angle of a point of a cut, before mirroring and turning.
double ProgramAngle(ImportFormat format, const ImportedCut& cut, std::size_t index, bool vertical, bool elevationAbove);

// The files of `source` in `format`.
ExportResult ExportPattern(const ExportSource& source, PatternFormat format);
// The path of each file: OUT itself for a format of one file; beside it for two ("x.az" and
// "x.el"; NSMA or CSV with both cuts: "x_h.pat" and "x_v.pat").
std::string ExportPath(const std::string& out, const ExportedFile& file, std::size_t fileCount);

} // namespace zorodod
