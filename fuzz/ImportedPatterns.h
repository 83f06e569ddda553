// What every import fuzzer asks of a file that was read: the pattern of each of its first cuts has
// finite levels within 0..1 and a point file; anything else aborts the run.
#pragma once

#include <cmath>
#include <cstdlib>

#include "files/import/PatternImport.h"

namespace zorodod::fuzz {

inline void CheckPatterns(const ImportedFile& file, std::size_t maxCuts = 4) {
    for (std::size_t cut = 1; cut <= file.cuts.size() && cut <= maxCuts; ++cut) {
        ImportChoice choice;
        choice.cut = static_cast<int>(cut);
        std::optional<ImportedPattern> pattern = MakePattern(file, choice);
        if (!pattern) continue;
        for (double level : pattern->levels)
            if (!std::isfinite(level) || level < 0 || level > 1) std::abort();
        PointFileBytes(*pattern);
    }
}

} // namespace zorodod::fuzz
