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

// ---- Reading: one dB value a line: 360 horizontal (0..359), then 360 vertical (the program's
// angles), or, in the second layout, 181 vertical from 90° above the horizon to 90° below ------------

ImportedFile ReadRadioMobile(const std::vector<double>& values) {
    ImportedFile file;
    file.format = ImportFormat::RadioMobile;
    std::size_t verticalCount = values.size() == 541 ? 181 : 360;
    for (int half = 0; half < (values.size() >= 541 ? 2 : 1); ++half) {
        ImportedCut cut;
        cut.vertical = half == 1;
        cut.cut.assign(1, cut.vertical ? 'V' : 'H');
        cut.unit = ImportUnit::DecibelLevel;
        // The k-th vertical value of the second layout lies at elevation 90 - k: the program's angle k.
        std::size_t count = cut.vertical ? verticalCount : 360;
        for (std::size_t k = 0; k < count; ++k)
            cut.points.push_back({static_cast<double>(k), values[static_cast<std::size_t>(half) * 360 + k]});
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
