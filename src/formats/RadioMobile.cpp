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

// ---- Reading: 720 lines of one dB value, horizontal 0..359 then vertical ---------------------------

ImportedFile ReadRadioMobile(const std::vector<double>& values) {
    ImportedFile file;
    file.format = ImportFormat::RadioMobile;
    for (int half = 0; half < static_cast<int>(values.size() / 360); ++half) {
        ImportedCut cut;
        cut.vertical = half == 1;
        cut.cut.assign(1, cut.vertical ? 'V' : 'H');
        cut.unit = ImportUnit::DecibelLevel;
        for (int k = 0; k < 360; ++k) cut.points.push_back({static_cast<double>(k), values[half * 360 + k]});
        file.cuts.push_back(cut);
    }
    return file;
}

// ---- Writing ----------------------------------------------------------------------------------------

ExportResult WriteRadioMobile(const std::optional<Cut>& h, const std::optional<Cut>& v, Writer& writer) {
    ExportResult result;
    if (!h || !v) result.notices.push_back(FlatPlaneNotice(PatternFormat::RadioMobile, !h));
    std::vector<std::string> lines;
    for (int a = 0; a < 360; ++a) lines.push_back(h ? writer.DbText((*h)[static_cast<std::size_t>(a)]) : "0.00");
    // Line k of the second half is the program's vertical angle k: line 90 the front horizon.
    for (int k = 0; k < 360; ++k) lines.push_back(v ? writer.DbText((*v)[static_cast<std::size_t>(k)]) : "0.00");
    result.files.push_back({".ant", Join(lines)});
    return result;
}

} // namespace zorodod
