/*
 * Reads tagged antenna pattern files, made of "TAG:,value" records with "angle,level" point lines
 * between them, and writes the two tagged layouts. ReadTagged strips "!" comments and sends each
 * line to IsRecord. Lines that are not records are points of the cut opened by the last PATCUT,
 * and they are accepted only after an FSTLST record. Frequency, unit and polarisation are held as
 * they are read and copied into each cut when its PATCUT comes. WriteNsma and WriteTia both build
 * on TaggedHeader and TaggedPoints: the first makes one file per cut, the second one file holding
 * both cuts.
 */
#include "formats/Formats.h"

#include <algorithm>
#include <cmath>

#include "formats/Reading.h"
#include "formats/Writing.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;
using namespace writing;

// ---- Reading: "TAG:,value" records, cuts of "angle,value" lines, any layout -------------------------

namespace {

// A tag is 1 to 8 ASCII letters or digits before the first ":,"; for example, "patfre:,850,,"
// gives tag "PATFRE" and value "850". A ":," at the start or past the eighth character, or any
// other character in the tag, makes the line a point line instead.
bool IsRecord(const std::string& line, std::string& tag, std::string& value) {
    std::size_t mark = line.find(":,");
    if (mark == std::string::npos || mark == 0 || mark > 8) return false;
    for (std::size_t i = 0; i < mark; ++i) {
        char c = line[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    tag = Upper(line.substr(0, mark));
    std::string_view rest = std::string_view(line).substr(mark + 2);
    std::size_t end = rest.find_last_not_of(", \t"); // the record's trailing commas, at once
    // A rest of only commas and blanks gives an empty value; otherwise inner commas stay, so
    // FSTLST keeps "-180,180".
    value = end == std::string_view::npos ? std::string() : Trim(rest.substr(0, end + 1));
    return true;
}

} // namespace

// Unknown tags are ignored, and a malformed line goes to Fail with its line number.
ImportedFile ReadTagged(std::string_view text) {
    ImportedFile file;
    file.format = ImportFormat::Tagged;
    std::string frequency, pendingPolarisation;
    ImportUnit unit = ImportUnit::DecibelLevel;
    ImportedCut* open = nullptr;
    // The announced count as read: a file may announce more points than any count type holds.
    double announced = -1;
    bool inPoints = false;
    // Closes the point list of the open cut; an announced count that differs from the points read
    // adds a notice, for example NUPOIN 361 with 360 lines read.
    auto finish = [&] {
        if (open && announced >= 0 && announced != static_cast<double>(open->points.size()))
            file.notices.push_back("Corte " + std::to_string(file.cuts.size()) + ": NUPOIN " +
                                   PlainNumberText(announced) + ", " + std::to_string(open->points.size()) +
                                   " pontos lidos");
        inPoints = false;
    };
    std::vector<std::string_view> fields; // the words of a line, kept from line to line
    LineCursor lines(text);
    for (std::string_view view; lines.Next(view);) {
        int lineNumber = lines.Number();
        std::string line(view);
        // Everything from "!" on is dropped before trimming, so a line holding only a comment is
        // skipped as empty.
        if (std::size_t bang = line.find('!'); bang != std::string::npos) line.erase(bang);
        line = Trim(line);
        if (line.empty()) continue;
        std::string tag, value;
        if (IsRecord(line, tag, value)) {
            // Any record ends a point list, so the count is checked before the next PATCUT, header
            // record or ENDFIL.
            if (inPoints) finish();
            // Lines after ENDFIL are never read.
            if (tag == "ENDFIL") break;
            value = FieldValue(value);
            // PATNUM, MDGAIN and PATFRE always overwrite, while FILNUM, HGGAIN and LOWFRQ only
            // fill a field still empty, so the preferred tag wins in either order; widths are kept
            // only when they read as numbers.
            if (tag == "ANTMAN") file.maker = value;
            else if (tag == "MODNUM") file.model = value;
            else if (tag == "PATNUM" || (tag == "FILNUM" && file.patternNumber.empty())) file.patternNumber = value;
            else if (tag == "DESCR1") file.description = value;
            else if (tag == "ELTILT" || tag == "MDTILT") file.tilt = value;
            else if ((tag == "AZWIDT" || tag == "ELWIDT" || tag == "FRTOBA") && Number(value))
                (tag == "AZWIDT"   ? file.horizontalWidth
                 : tag == "ELWIDT" ? file.verticalWidth
                                   : file.frontToBack) = Trim(value);
            else if (tag == "GUNITS") {
                // Any unit containing "LIN" makes later cuts linear, anything else dB; each cut
                // takes the unit current at its PATCUT, so a GUNITS after it does not change that
                // cut.
                unit = Upper(value).find("LIN") != std::string::npos ? ImportUnit::Linear : ImportUnit::DecibelLevel;
                // "DBD/DBR" gives dBd; "DBI/DBR" or any other text gives dBi.
                file.gainUnit = Upper(value).rfind("DBD", 0) == 0 ? "dBd" : "dBi";
            } else if (tag == "MDGAIN" || (tag == "HGGAIN" && file.gain.empty())) {
                std::string unitText = file.gainUnit;
                // An empty gain leaves the field as it was; one that does not parse only adds a
                // notice.
                if (!value.empty() && !ParseGain(value, file.gain, unitText, file.gainUnit))
                    file.notices.push_back("Ganho \"" + value + "\" não é um número: o campo fica vazio");
            } else if (tag == "PATFRE" || (tag == "LOWFRQ" && frequency.empty())) frequency = value;
            else if (tag == "PATCUT") {
                // The new cut takes the frequency, polarisation and unit read so far; resetting
                // the count keeps a previous cut's NUPOIN from being checked against this one.
                open = &NewCut(file, lineNumber);
                open->cut = value;
                open->vertical = IsVerticalCutName(value);
                open->frequency = frequency;
                open->polarisation = pendingPolarisation;
                open->unit = unit;
                announced = -1;
            } else if (tag == "POLARI") {
                // Before any PATCUT it waits for the next cut; after one it also replaces the open
                // cut's polarisation.
                pendingPolarisation = value;
                if (open) open->polarisation = value;
            } else if (tag == "NUPOIN") {
                if (!open) Fail(lineNumber, "NUPOIN antes de PATCUT");
                std::optional<double> n = Number(value);
                // Only a whole, non-negative number passes: "361" and "361.0" do, "360.5" and "-1"
                // go to Fail.
                if (!n || *n < 0 || *n != std::floor(*n)) Fail(lineNumber, "NUPOIN não é um número inteiro");
                announced = *n;
            } else if (tag == "FSTLST") {
                if (!open) Fail(lineNumber, "FSTLST antes de PATCUT");
                // FSTLST's own value (first and last angle) is not used; points are taken as the
                // lines give them.
                inPoints = true;
            }
            continue;
        }
        // A non-record line before FSTLST, or with no cut open, goes to Fail.
        if (!inPoints || !open) Fail(lineNumber, "linha fora de um registro");
        SplitWordViews(line, ",", fields);
        // Only the first two fields are used; with fewer than two, the line goes to Fail as not a
        // number.
        std::optional<double> angle = fields.size() >= 2 ? Number(fields[0]) : std::nullopt;
        std::optional<double> level = fields.size() >= 2 ? Number(fields[1]) : std::nullopt;
        if (!angle || !level) Fail(lineNumber, "ponto que não é um número");
        AddPoint(file, *open, lineNumber, {*angle, *level});
    }
    // A file with no ENDFIL still gets the count check for its last cut.
    if (inPoints) finish();
    return file;
}

// ---- Writing: NSMA WG16.99.050 (one cut a file, as the open command reads it) and TIA/EIA-804-B --

namespace {

// A polarisation in the standard's form: transmitted/received, H, V, L or R ("V/V", "H/H", "V/H");
// "" for what it cannot say ("+45", "linear", "X").
std::string StandardPolarisation(const std::string& given) {
    std::string text = Upper(Trim(given));
    // A word maps whole or by prefix: "VERTICAL" to V, "HOR..." to H, "LHCP", "LEFT..." or
    // "ESQ..." to L, "RHCP", "RIGHT..." or "DIR..." to R.
    auto letter = [](const std::string& word) -> char {
        if (word == "V" || word.rfind("VERT", 0) == 0) return 'V';
        if (word == "H" || word.rfind("HOR", 0) == 0) return 'H';
        if (word == "L" || word == "LHCP" || word.rfind("LEFT", 0) == 0 || word.rfind("ESQ", 0) == 0) return 'L';
        if (word == "R" || word == "RHCP" || word.rfind("RIGHT", 0) == 0 || word.rfind("DIR", 0) == 0) return 'R';
        return 0;
    };
    // Both sides must map: "vert / hor" gives "V/H", while "V/+45" gives "".
    if (std::size_t slash = text.find('/'); slash != std::string::npos) {
        char from = letter(Trim(text.substr(0, slash))), to = letter(Trim(text.substr(slash + 1)));
        return from && to ? std::string{from, '/', to} : std::string();
    }
    // A single word stands for both ends: "horizontal" gives "H/H".
    char one = letter(text);
    return one ? std::string{one, '/', one} : std::string();
}

// The tagged header both NSMA layouts share, from ANTMAN on. The NSMA layout writes every record
// in its place (the open command reads its header by line); the TIA layout leaves out a record
// nothing fills.
void TaggedHeader(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer,
                  std::vector<std::string>& lines, bool nsmaLayout) {
    // A comma in a text would start another field of the record: written as a blank.
    auto record = [&](const char* tag, const std::string& value) {
        std::string text = OneLineField(value);
        std::replace(text.begin(), text.end(), ',', ' ');
        // In the NSMA layout even an empty record is written, as "PATNUM:,", so every line keeps
        // its place.
        if (nsmaLayout || !text.empty()) lines.push_back(std::string(tag) + ":," + text);
    };
    // These fields are reported missing to the writer, yet their records are still written (empty)
    // in the NSMA layout.
    if (source.maker.empty()) writer.Missing("ANTMAN");
    if (source.frequency.empty()) writer.Missing("PATFRE");
    if (source.gain.empty()) writer.Missing("MDGAIN");
    // The gain's unit (dBd unless said), the pattern's levels relative: never empty.
    std::string units = source.gainUnit == "dBi" ? "DBI/DBR" : "DBD/DBR";
    record("ANTMAN", source.maker);
    record("MODNUM", source.name);
    if (nsmaLayout) record("PATNUM", "");
    record("DESCR1", source.comment);
    if (nsmaLayout) {
        record("DESCR2", "");
        record("DTDATA", "");
    }
    record("LOWFRQ", source.frequency);
    record("HGHFRQ", source.frequency);
    record("GUNITS", units);
    if (nsmaLayout) record("LWGAIN", "");
    record("MDGAIN", source.gain);
    if (nsmaLayout) record("HGGAIN", "");
    auto stated = [](const std::string& given, const std::string& computed) {
        return given.empty() ? computed : given;
    };
    // A width given in the source wins; otherwise the cut's half-power width is used, and it is
    // empty when the cut never falls that far. An absent plane gives an empty record.
    record("AZWIDT", h ? stated(source.horizontalWidth, OneDecimal(HalfPowerWidth(*h))) : "");
    record("ELWIDT", v ? stated(source.verticalWidth, OneDecimal(HalfPowerWidth(*v))) : "");
    if (nsmaLayout) {
        record("CONTYP", "");
        record("ATVSWR", "");
    }
    // The level 180° from the peak, negated: a peak at 10° with -25 dB at 190° gives "25.0".
    record("FRTOBA", h ? stated(source.frontToBack, FormatMask(-LevelDb(*h, Peak(*h) + 180), "0.0")) : "");
    record("ELTILT", source.tilt);
    if (!nsmaLayout) record("PATTYP", "Typical");
    // One frequency only, so LOWFRQ, HGHFRQ and PATFRE all carry the same value.
    record("NOFREQ", "1");
    record("PATFRE", source.frequency);
}

// The points of a cut from -180 to 180 at 1°: azimuth, or elevation positive below the horizon
// (above with `elevationAbove`).
void TaggedPoints(const Cut& relative, bool vertical, bool elevationAbove, Writer& writer,
                  std::vector<std::string>& lines, bool trailingComma) {
    // 361 points, because both ends (-180 and 180) are written.
    lines.push_back("NUPOIN:,361");
    lines.push_back("FSTLST:,-180,180");
    for (int a = -180; a <= 180; ++a) {
        // Horizontal angles wrap to 0..359: -1 reads degree 359, and both -180 and 180 read degree
        // 180. Vertical angles go through VerticalAt; with elevationAbove, a = 10 reads elevation
        // -10 (index 80).
        double field = vertical ? VerticalAt(relative, elevationAbove ? -a : a)
                                : relative[static_cast<std::size_t>((a + 360) % 360)];
        lines.push_back(std::to_string(a) + "," + writer.DbText(field) + (trailingComma ? "," : ""));
    }
}

} // namespace

// Each cut gets its own file, and its header is given only its own plane, so the other plane's
// width and (in the vertical file) FRTOBA are empty.
ExportResult WriteNsma(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                       Writer& writer) {
    ExportResult result;
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        // Exactly the layout the open command reads: header lines 1..23 on file lines 3..25.
        std::vector<std::string> lines = {"REVNUM:,NSMA WG16.99.050", "REVDAT:,19990520"};
        TaggedHeader(source, vertical ? std::nullopt : h, vertical ? v : std::nullopt, writer, lines, true);
        lines.push_back("NUMCUT:,1");
        lines.push_back(std::string("PATCUT:,") + (vertical ? "V" : "H"));
        lines.push_back("POLARI:," + StandardPolarisation(source.polarisation));
        TaggedPoints(*cut, vertical, false, writer, lines, true);
        lines.push_back("ENDFIL:,EOF");
        // Suffixes only when both planes are written ("_h.pat", "_v.pat"); one plane gives plain
        // ".pat".
        result.files.push_back({std::string(h && v ? (vertical ? "_v" : "_h") : "") + ".pat", Join(lines)});
    }
    return result;
}

// Both cuts share one ".adf" file, horizontal first. POLARI is left out when it cannot be stated,
// elevations follow elevationAbove, and point lines have no trailing comma.
ExportResult WriteTia(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                      Writer& writer) {
    ExportResult result;
    std::vector<std::string> lines = {"REVNUM:,TIA/EIA-804-B", "COMNT1:,Standard TIA/EIA Antenna Pattern Data"};
    TaggedHeader(source, h, v, writer, lines, false);
    lines.push_back(std::string("NUMCUT:,") + (h && v ? "2" : "1"));
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        lines.push_back(std::string("PATCUT:,") + (vertical ? "V" : "H"));
        if (std::string polarisation = StandardPolarisation(source.polarisation); !polarisation.empty())
            lines.push_back("POLARI:," + polarisation);
        TaggedPoints(*cut, vertical, source.elevationAbove, writer, lines, false);
    }
    lines.push_back("ENDFIL:,EOF");
    result.files.push_back({".adf", Join(lines)});
    return result;
}

} // namespace zorodod
