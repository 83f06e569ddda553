#include "formats/Formats.h"

#include <algorithm>
#include <cmath>

#include "formats/Reading.h"
#include "formats/Registry.h"
#include "formats/Writing.h"
#include "pattern/Plane.h"
#include "text/NumberForms.h"
#include "text/SafeSave.h"
#include "text/TextCodec.h"

namespace zorodod {

using namespace reading;
using namespace writing;

// ---- Reading: a .az and a .el of "angle field" lines after one header line -------------------------

// One SPLAT! file's cut: its header line's first two numbers and its points; ";" starts a comment.
// False for a file with no line that holds a word (empty, blanks or only comments).
bool ReadSplatCut(std::string_view text, bool vertical, ImportedFile& file) {
    ImportedCut cut;
    cut.vertical = vertical;
    cut.cut = vertical ? "V" : "H";
    cut.unit = ImportUnit::Linear;
    std::vector<double> header; // the rotation or tilt, and the tilt's azimuth
    bool headed = false;
    LineCursor lines(text);
    for (std::string_view line; lines.Next(line);) {
        line = line.substr(0, line.find(';'));
        std::size_t at = 0;
        std::string_view first = NextWord(line, at);
        if (first.empty()) continue;
        if (!headed) {
            for (std::string_view w = first; !w.empty() && header.size() < 2; w = NextWord(line, at))
                if (std::optional<double> n = Number(w)) header.push_back(*n);
            if (header.empty()) Fail(lines.Number(), "a primeira linha não é um número");
            headed = true;
            continue;
        }
        std::string_view second = NextWord(line, at);
        std::optional<double> angle = Number(first);
        std::optional<double> field = second.empty() ? std::nullopt : Number(second);
        if (!angle || !field) Fail(lines.Number(), "ponto que não é um número");
        if (*field < 0) Fail(lines.Number(), "nível de campo negativo (" + std::string(second) + ")");
        AddPoint(file, cut, lines.Number(), {*angle, *field});
    }
    if (!headed) return false;
    if (!vertical && header[0] != 0) {
        for (auto& p : cut.points) p.angle += header[0];
        file.notices.push_back("rotação de " + PlainNumberText(header[0]) + "° do .az aplicada ao corte horizontal");
    }
    if (vertical && header[0] != 0)
        file.notices.push_back("tilt mecânico de " + PlainNumberText(header[0]) + "°" +
                               (header.size() > 1 ? " no azimute " + PlainNumberText(header[1]) + "°" : std::string()) +
                               " (não aplicado)");
    file.cuts.push_back(std::move(cut));
    return true;
}

// ---- Writing ----------------------------------------------------------------------------------------

ExportResult WriteSplat(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    if (h) {
        std::vector<std::string> lines = {"0"}; // no rotation
        for (int a = 0; a < 360; ++a)
            lines.push_back(std::to_string(a) + " " + writer.FieldText((*h)[static_cast<std::size_t>(a)]));
        result.files.push_back({".az", Join(lines)});
    }
    if (v) {
        std::vector<std::string> lines = {"0 0"}; // no mechanical tilt
        for (int e = -10; e <= 90; ++e) lines.push_back(std::to_string(e) + " " + writer.FieldText(VerticalAt(*v, e)));
        result.files.push_back({".el", Join(lines)});
    }
    return result;
}

// ---- The pair: a .az and a .el beside each other, either one given ---------------------------------

bool IsSplatHalf(const std::string& path) {
    std::string extension = ToLowerAscii(path.size() >= 3 ? path.substr(path.size() - 3) : path);
    return extension == ".az" || extension == ".el";
}

namespace {

// The names a half of the pair may have beside `given`: in the case the given file's extension is
// written in first ("X.AZ" finds "X.EL"), then in the other.
std::vector<std::string> HalfNames(const std::string& given, bool vertical) {
    std::string stem = given.substr(0, given.size() - 3);
    bool upper = given[given.size() - 2] == 'A' || given[given.size() - 2] == 'E';
    std::string lower = vertical ? ".el" : ".az", capital = vertical ? ".EL" : ".AZ";
    return upper ? std::vector<std::string>{stem + capital, stem + lower}
                 : std::vector<std::string>{stem + lower, stem + capital};
}

} // namespace

std::vector<std::string> SplatHalfPaths(const std::string& path) {
    if (!IsSplatHalf(path)) return {};
    std::vector<std::string> names = HalfNames(path, false);
    for (std::string& name : HalfNames(path, true)) names.push_back(std::move(name));
    return names;
}

namespace {
std::string FileName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

ImportResult ReadSplatPair(const std::string& path) {
    ImportResult result;
    result.recognised = true;
    ImportedFile file;
    file.format = ImportFormat::Splat;
    // A half that is not there is the common case (a pattern of one plane); one that is there
    // and cannot be read, or holds nothing, is said by its name.
    std::vector<std::string> unread;
    try {
        for (bool vertical : {false, true}) {
            std::string bytes, reason, name;
            for (const std::string& candidate : HalfNames(path, vertical)) {
                name = candidate;
                reason = ReadFileOrReason(candidate, bytes);
                if (reason != "o arquivo não existe") break;
            }
            if (reason == "o arquivo não existe") continue;
            if (!reason.empty()) {
                unread.push_back(FileName(name) + ": " + reason);
                continue;
            }
            DecodeInPlace(bytes);
            try {
                if (!ReadSplatCut(bytes, vertical, file)) unread.push_back(FileName(name) + ": arquivo vazio");
            } catch (const ReadFailure& failure) {
                throw ReadFailure{FileName(name) + ": " + failure.message};
            }
        }
    } catch (const ReadFailure& failure) {
        result.error = failure.message;
        return result;
    }
    if (file.cuts.empty()) {
        std::string why;
        for (const auto& text : unread) why += (why.empty() ? "" : "; ") + text;
        result.error = why.empty() ? "nem o .az nem o .el puderam ser lidos" : why;
        return result;
    }
    for (const auto& text : unread) file.notices.push_back(text);
    result.file = std::move(file);
    return result;
}

} // namespace zorodod
