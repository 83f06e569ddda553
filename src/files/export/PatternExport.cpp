/*
 * Writes an ExportSource's cuts as the files of six pattern formats. ExportPattern flattens each
 * text field onto one line, divides each cut by its own maximum, and hands the relative cuts to
 * one writer function per format. All of these functions share a single Writer, which turns fields
 * into dB or field text, remembers when a value hit the -100 dB floor and collects header fields
 * left out; its notices are appended after the format's own. Vertical cuts are indexed with the
 * front horizon at 90 and angles positive below it. ExportPath then names each returned file from
 * the output path.
 */
#include "files/export/PatternExport.h"

#include <algorithm>
#include <cmath>

#include "text/NumberForms.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// 20·log10(0.00001) = -100, so the floor and its field are the same level.
constexpr double kFloorDb = -100.0; // a field of 0 is written as -100 dB (field 0.00001)

// A cut divided by its maximum over 0..359; nothing when it has no positive level.
std::optional<Cut> Relative(const Cut& cut) {
    // Degree 360 repeats degree 0 and is left out of the maximum. A NaN or infinite maximum, or
    // one not above 0, gives nothing, and negative samples become 0.
    double max = *std::max_element(cut.begin(), cut.begin() + 360);
    if (!(max > 0) || !std::isfinite(max)) return std::nullopt;
    Cut relative{};
    for (std::size_t d = 0; d <= 360; ++d) relative[d] = std::max(0.0, cut[d] / max);
    return relative;
}

// One Writer serves a whole export, so its notices cover every file and plane written.
class Writer {
public:
    // dB relative to the maximum, floored at -100 dB (said once).
    double Db(double field) {
        // Example: field 0.5 gives -6.02 dB and field 0.001 gives -60 dB. Zero, negative values
        // and anything below 0.00001 give -100.
        double db = field > 0 ? 20 * std::log10(field) : kFloorDb;
        if (db < kFloorDb) db = kFloorDb;
        // Exactly -100 dB also counts as floored, so a field of 0.00001 triggers the notice.
        if (db == kFloorDb) floored_ = true;
        return db;
    }
    std::string DbText(double field) { return FormatMask(Db(field), "0.00"); }
    std::string AttenuationText(double field) { return FormatMask(-Db(field), "0.00"); }
    std::string FieldText(double field) {
        // Positive fields are written as they are. A field of 0 or below is written as 0.00001,
        // which shows as "0.0000" and does not set the floored notice.
        return FormatMask(std::max(field, field > 0 ? 0.0 : std::pow(10.0, kFloorDb / 20)), "0.0000");
    }
    void Missing(const std::string& what) { missing_.push_back(what); }
    std::vector<std::string> Notices(PatternFormat format) const {
        std::vector<std::string> notices;
        if (!missing_.empty()) {
            std::string list;
            for (const auto& m : missing_) list += (list.empty() ? "" : ", ") + m;
            // Example: "NSMA: sem ANTMAN, MDGAIN (campos deixados de fora)", with the names in the
            // order they were missed.
            notices.push_back(std::string(PatternFormatName(format)) + ": sem " + list + " (campos deixados de fora)");
        }
        if (floored_) notices.push_back("níveis abaixo de -100 dB escritos como -100 dB");
        return notices;
    }

private:
    bool floored_ = false;
    std::vector<std::string> missing_;
};

// The whole degree of the first maximum, 0..359.
int Peak(const Cut& relative) {
    // max_element returns the first of equal maxima, so a tie picks the lowest degree.
    return static_cast<int>(std::max_element(relative.begin(), relative.begin() + 360) - relative.begin());
}

double LevelDb(const Cut& relative, int degree) {
    // Degrees wrap both ways: -1 reads 359 and 540 reads 180.
    double f = relative[static_cast<std::size_t>(((degree % 360) + 360) % 360)];
    return f > 0 ? std::max(20 * std::log10(f), kFloorDb) : kFloorDb;
}

// The half-power width: from the peak to the first sample at or below -3.01 dB on each side,
// interpolated in dB; nothing for a cut that never falls that far.
std::optional<double> HalfPowerWidth(const Cut& relative) {
    int peak = Peak(relative);
    double width = 0;
    for (int direction : {-1, 1}) {
        int step = 1;
        // Walks outward one degree at a time. A cut that stays above -3.01 dB for a full turn has
        // no width.
        for (; step <= 360 && LevelDb(relative, peak + direction * step) > -3.01; ++step) {}
        if (step > 360) return std::nullopt;
        double before = LevelDb(relative, peak + direction * (step - 1));
        double at = LevelDb(relative, peak + direction * step);
        // Adds the whole steps before the crossing plus the fraction where the dB line meets
        // -3.01. Because before is above -3.01 and at is at or below it, the divisor is positive.
        // Example: -2.0 dB at step 5 and -4.0 dB at step 6 add 5 + 1.01/2 = 5.505.
        width += step - 1 + (before - -3.01) / (before - at);
    }
    return width;
}

// An empty text makes the MSI field lambda report the field as missing.
std::string OneDecimal(std::optional<double> value) { return value ? FormatMask(*value, "0.0") : std::string(); }

// Joins with CRLF line endings and passes the result through EncodeForFile; the CSV writer joins
// its lines without that encoding.
std::string Join(const std::vector<std::string>& lines) { return EncodeForFile(JoinLines(lines, LineEnding::CrLf)); }

// The program's vertical angle p of an elevation e (positive below the horizon, the front horizon
// at p = 90).
double VerticalAt(const Cut& relative, int elevation) {
    // Example: elevation 0 reads index 90, -10 (above the horizon) reads index 80, and 90
    // (straight down) reads index 180.
    return relative[static_cast<std::size_t>(((90 + elevation) % 360 + 360) % 360)];
}

ExportResult Msi(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    std::vector<std::string> lines;
    // The model name falls back to the maker. With neither, "Zorodod" is written and NAME is still
    // reported missing.
    std::string name = !source.name.empty() ? source.name : source.maker;
    if (name.empty()) writer.Missing("NAME");
    lines.push_back("NAME " + (name.empty() ? std::string("Zorodod") : name));
    // An empty value leaves its line out and is named in the notice.
    auto field = [&](const char* key, const std::string& value) {
        if (value.empty()) writer.Missing(key);
        else lines.push_back(std::string(key) + " " + value);
    };
    field("MAKE", source.maker);
    field("FREQUENCY", source.frequency);
    if (h) field("H_WIDTH", OneDecimal(HalfPowerWidth(*h)));
    if (v) field("V_WIDTH", OneDecimal(HalfPowerWidth(*v)));
    // Front-to-back is the negated level 180° from the horizontal peak, so -20 dB there writes
    // "20.0".
    if (h) field("FRONT_TO_BACK", FormatMask(-LevelDb(*h, Peak(*h) + 180), "0.0"));
    // A gain with no unit is written as dBd.
    field("GAIN", source.gain.empty() ? "" : source.gain + " " + (source.gainUnit.empty() ? "dBd" : source.gainUnit));
    field("TILT", source.tilt);
    field("POLARIZATION", source.polarisation);
    // COMMENT is optional: it is left out silently and never reported missing.
    if (!source.comment.empty()) lines.push_back("COMMENT " + OneLineField(source.comment));
    if (!h || !v)
        result.notices.push_back(std::string("MSI/Planet pede os dois planos: o corte ") +
                                 (h ? "vertical" : "horizontal") + " foi escrito plano (0 dB)");
    // A missing plane is written as 0.00 attenuation on all 360 lines.
    lines.push_back("HORIZONTAL 360");
    for (int a = 0; a < 360; ++a)
        lines.push_back(std::to_string(a) + " " +
                        (h ? writer.AttenuationText((*h)[static_cast<std::size_t>(a)]) : "0.00"));
    lines.push_back("VERTICAL 360");
    // The vertical angle counted downwards from the front horizon: m = p - 90.
    for (int m = 0; m < 360; ++m)
        lines.push_back(std::to_string(m) + " " + (v ? writer.AttenuationText(VerticalAt(*v, m)) : "0.00"));
    result.files.push_back({".msi", Join(lines)});
    return result;
}

// The tagged header both NSMA layouts share, from ANTMAN on.
void TaggedHeader(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer,
                  std::vector<std::string>& lines, bool nsmaLayout) {
    // Every tag is written even when its value is empty. Only ANTMAN, PATFRE and MDGAIN are
    // reported missing.
    auto record = [&](const char* tag, const std::string& value) {
        lines.push_back(std::string(tag) + ":," + OneLineField(value));
    };
    if (source.maker.empty()) writer.Missing("ANTMAN");
    if (source.frequency.empty()) writer.Missing("PATFRE");
    if (source.gain.empty()) writer.Missing("MDGAIN");
    // DBI/DBR is used only for the exact unit "dBi". Any other unit, including an empty one, is
    // taken as dBd.
    std::string units = source.gain.empty() ? "" : source.gainUnit == "dBi" ? "DBI/DBR" : "DBD/DBR";
    record("ANTMAN", source.maker);
    record("MODNUM", source.name);
    // The NSMA layout writes its blank records too, so its 20 header records plus NUMCUT, PATCUT
    // and POLARI make the 23 lines the reader expects. TIA drops these blanks and writes GUNITS
    // and MDGAIN only when there is a gain.
    if (nsmaLayout) record("PATNUM", "");
    record("DESCR1", source.comment);
    if (nsmaLayout) {
        record("DESCR2", "");
        record("DTDATA", "");
    }
    record("LOWFRQ", source.frequency);
    record("HGHFRQ", source.frequency);
    if (nsmaLayout || !units.empty()) record("GUNITS", units);
    if (nsmaLayout) record("LWGAIN", "");
    if (nsmaLayout || !source.gain.empty()) record("MDGAIN", source.gain);
    if (nsmaLayout) record("HGGAIN", "");
    // Each width and the front-to-back come only from the plane passed in. An NSMA file of one
    // plane therefore leaves the other plane's records blank.
    record("AZWIDT", h ? OneDecimal(HalfPowerWidth(*h)) : "");
    record("ELWIDT", v ? OneDecimal(HalfPowerWidth(*v)) : "");
    if (nsmaLayout) {
        record("CONTYP", "");
        record("ATVSWR", "");
    }
    record("FRTOBA", h ? FormatMask(-LevelDb(*h, Peak(*h) + 180), "0.0") : "");
    record("ELTILT", source.tilt);
    if (!nsmaLayout) record("PATTYP", "Typical");
    record("NOFREQ", "1");
    record("PATFRE", source.frequency);
}

// The points of a cut from -180 to 180 at 1°: azimuth, or elevation positive below the horizon
// (above with `elevationAbove`).
void TaggedPoints(const Cut& relative, bool vertical, bool elevationAbove, Writer& writer,
                  std::vector<std::string>& lines, bool trailingComma) {
    // 361 points: -180 and 180 both read azimuth 180, which closes the cut.
    lines.push_back("NUPOIN:,361");
    lines.push_back("FSTLST:,-180,180");
    for (int a = -180; a <= 180; ++a) {
        // With elevationAbove the angle's sign flips, so point +10 reads 10° above the horizon,
        // index 80.
        double field = vertical ? VerticalAt(relative, elevationAbove ? -a : a)
                                : relative[static_cast<std::size_t>((a + 360) % 360)];
        lines.push_back(std::to_string(a) + "," + writer.DbText(field) + (trailingComma ? "," : ""));
    }
}

ExportResult Nsma(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v,
                  Writer& writer) {
    ExportResult result;
    // Writes one file per plane present, each with only its own cut in the header.
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        // Exactly the layout the open command reads: header lines 1..23 on file lines 3..25.
        std::vector<std::string> lines = {"REVNUM:,NSMA WG16.99.050", "REVDAT:,19990520"};
        TaggedHeader(source, vertical ? std::nullopt : h, vertical ? v : std::nullopt, writer, lines, true);
        lines.push_back("NUMCUT:,1");
        lines.push_back(std::string("PATCUT:,") + (vertical ? "V" : "H"));
        lines.push_back("POLARI:," + OneLineField(source.polarisation));
        lines.push_back("PATTYP:,Typical");
        TaggedPoints(*cut, vertical, false, writer, lines, true);
        lines.push_back("ENDFIL:,EOF");
        // The suffixes _h and _v appear only when both planes are written; a single plane gets a
        // plain ".pat".
        result.files.push_back({std::string(h && v ? (vertical ? "_v" : "_h") : "") + ".pat", Join(lines)});
    }
    return result;
}

ExportResult Tia(const ExportSource& source, const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    std::vector<std::string> lines = {"REVNUM:,TIA/EIA-804-B", "COMNT1:,Standard TIA/EIA Antenna Pattern Data"};
    // One file holds both cuts behind a single header. NUMCUT counts the cuts, and elevationAbove
    // comes from the source.
    TaggedHeader(source, h, v, writer, lines, false);
    lines.push_back(std::string("NUMCUT:,") + (h && v ? "2" : "1"));
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        lines.push_back(std::string("PATCUT:,") + (vertical ? "V" : "H"));
        lines.push_back("POLARI:," + OneLineField(source.polarisation));
        TaggedPoints(*cut, vertical, source.elevationAbove, writer, lines, false);
    }
    lines.push_back("ENDFIL:,EOF");
    result.files.push_back({".adf", Join(lines)});
    return result;
}

// Writes 720 lines of relative dB with no angles: 360 for azimuth, then 360 for the vertical.
ExportResult RadioMobile(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    if (!h || !v)
        result.notices.push_back(std::string("Radio Mobile pede os dois planos: o corte ") +
                                 (h ? "vertical" : "horizontal") + " foi escrito plano (0 dB)");
    std::vector<std::string> lines;
    for (int a = 0; a < 360; ++a) lines.push_back(h ? writer.DbText((*h)[static_cast<std::size_t>(a)]) : "0.00");
    // Line k of the second half is the program's vertical angle k: line 90 the front horizon.
    for (int k = 0; k < 360; ++k) lines.push_back(v ? writer.DbText((*v)[static_cast<std::size_t>(k)]) : "0.00");
    result.files.push_back({".ant", Join(lines)});
    return result;
}

ExportResult Splat(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    // Each SPLAT! file is written only for a plane that is present, with no notice about the
    // other.
    if (h) {
        std::vector<std::string> lines = {"0"}; // no rotation
        for (int a = 0; a < 360; ++a)
            lines.push_back(std::to_string(a) + " " + writer.FieldText((*h)[static_cast<std::size_t>(a)]));
        result.files.push_back({".az", Join(lines)});
    }
    if (v) {
        std::vector<std::string> lines = {"0 0"}; // no mechanical tilt
        // Elevations -10..90 give 101 lines; -10 is 10° above the horizon, index 80.
        for (int e = -10; e <= 90; ++e) lines.push_back(std::to_string(e) + " " + writer.FieldText(VerticalAt(*v, e)));
        result.files.push_back({".el", Join(lines)});
    }
    return result;
}

ExportResult Csv(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    for (bool vertical : {false, true}) {
        const std::optional<Cut>& cut = vertical ? v : h;
        if (!cut) continue;
        // Each row holds the angle, the relative field and its dB level, with 360 rows per plane.
        std::vector<std::string> lines = {"angulo,campo,nivel_db"};
        for (int a = 0; a < 360; ++a) {
            double field = (*cut)[static_cast<std::size_t>(a)];
            lines.push_back(std::to_string(a) + "," + writer.FieldText(field) + "," + writer.DbText(field));
        }
        result.files.push_back(
            {std::string(h && v ? (vertical ? "_v" : "_h") : "") + ".csv", JoinLines(lines, LineEnding::CrLf)});
    }
    return result;
}

} // namespace

// Names must match exactly in lower case; anything else gives nothing.
std::optional<PatternFormat> PatternFormatNamed(const std::string& name) {
    if (name == "msi") return PatternFormat::Msi;
    if (name == "nsma") return PatternFormat::Nsma;
    if (name == "tia") return PatternFormat::Tia;
    if (name == "ant") return PatternFormat::RadioMobile;
    if (name == "splat") return PatternFormat::Splat;
    if (name == "csv") return PatternFormat::Csv;
    return std::nullopt;
}

const char* ExportExtension(PatternFormat format) {
    switch (format) {
    case PatternFormat::Msi: return ".msi";
    case PatternFormat::Nsma: return ".pat";
    case PatternFormat::Tia: return ".adf";
    case PatternFormat::RadioMobile: return ".ant";
    // SPLAT! may also write a ".el"; this is the extension of the first file only.
    case PatternFormat::Splat: return ".az";
    case PatternFormat::Csv: return ".csv";
    }
    return "";
}

const char* PatternFormatName(PatternFormat format) {
    switch (format) {
    case PatternFormat::Msi: return "MSI/Planet";
    case PatternFormat::Nsma: return "NSMA";
    case PatternFormat::Tia: return "TIA/EIA-804-B";
    case PatternFormat::RadioMobile: return "Radio Mobile";
    case PatternFormat::Splat: return "SPLAT!";
    case PatternFormat::Csv: return "CSV";
    }
    return "";
}

ExportResult ExportPattern(const ExportSource& typed, PatternFormat format) {
    // Each text field stays on its one header line, whatever was typed or read into it.
    ExportSource source = typed;
    for (std::string* field : {&source.name, &source.maker, &source.frequency, &source.gain, &source.gainUnit,
                               &source.tilt, &source.polarisation, &source.comment})
        *field = OneLineField(*field);
    std::optional<Cut> h = source.horizontal ? Relative(*source.horizontal) : std::nullopt;
    std::optional<Cut> v = source.vertical ? Relative(*source.vertical) : std::nullopt;
    // A plane with no positive finite level is dropped, and the export is refused only when both
    // are gone. With one plane dropped, MSI and Radio Mobile write that plane flat.
    if (!h && !v) {
        ExportResult empty;
        empty.error = "Diagrama sem valores positivos: nada a converter";
        return empty;
    }
    Writer writer;
    ExportResult result;
    switch (format) {
    case PatternFormat::Msi: result = Msi(source, h, v, writer); break;
    case PatternFormat::Nsma: result = Nsma(source, h, v, writer); break;
    case PatternFormat::Tia: result = Tia(source, h, v, writer); break;
    case PatternFormat::RadioMobile: result = RadioMobile(h, v, writer); break;
    case PatternFormat::Splat: result = Splat(h, v, writer); break;
    case PatternFormat::Csv: result = Csv(h, v, writer); break;
    }
    // The writer's notices come after the format's own.
    for (const auto& notice : writer.Notices(format)) result.notices.push_back(notice);
    return result;
}

std::string ExportPath(const std::string& out, const ExportedFile& file, std::size_t fileCount) {
    std::size_t slash = out.find_last_of('/');
    std::size_t dot = out.find_last_of('.');
    // A dot counts as an extension only after the last slash, so "dir.v/out" keeps "dir.v/out" as
    // its stem.
    std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? out.substr(0, dot) : out;
    // One file keeps OUT's name; a pair goes beside it ("x_h.pat", "x_v.pat"; SPLAT!'s "x.az", "x.el").
    bool beside = fileCount > 1 || file.suffix[0] == '_' || file.suffix == ".az" || file.suffix == ".el";
    return beside ? stem + file.suffix : out;
}

} // namespace zorodod
