// Reading a pattern file into one slot of the store: the own point files ("*.hor", "*.ver"),
// their optimised and catalogue variants, and NSMA WG16.99.050 files with one cut at one
// frequency. Every pattern ends as 361 linear field levels, one per whole degree 0..360.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

inline constexpr const char* kOwnTag = "Vidavuz1.0";
inline constexpr const char* kNsmaTag = "REVNUM:,NSMA WG16.99.050";
inline constexpr const char* kNsmaKind = "REVDAT:,19990520";

enum class LoadOutcome {
    NoPath,  // an empty path: nothing was read
    Loaded,  // `loaded` is true when the pattern was stored
    Refused, // the reader's own format check said no and showed why; `loaded` unchanged
    Failed,  // the file could not be read as a pattern: the caller reports it
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::NoPath;
    std::string detail; // what went wrong, for diagnostics only (the user sees the #0 message)
};

// Reads `path` into slot `row` (kSlotA or kSlotB) and sets `loaded` when the pattern is stored. Refusals are shown
// through `platform`; an error is returned as Failed and what had been stored before it stays in the store. A vertical
// NSMA cut ("V") is turned by 90° so that its horizon lies at 90°, with the turn's notice.
LoadResult LoadPatternFile(PatternStore& store, Platform& platform, bool& loaded, int row, const std::string& path);

// Whether the bytes open with a tag and a kind line this reader knows: an own point file, its
// variants, or an NSMA file of the layout it reads. Anything else is another maker's file.
bool ReadsAsOwnPattern(std::string_view bytes);

// The same for a file's bytes already in memory.
LoadResult LoadPatternBytes(PatternStore& store, Platform& platform, bool& loaded, int row, std::string_view bytes);

// Turns the samples of one slot: afterwards target(θ) = source(θ − angle), for columns 1..count.
// Shows the "Função OffSet" notice saying whether the angle fell exactly on a column.
void RotateSamples(Platform& platform, double angle, int row, int count, const SampleGrid& source, SampleGrid& target);

// The open commands' report of a failed read.
inline constexpr const char* kReadErrorLine1 = "Formato incompativel #0";
inline constexpr const char* kReadErrorLine2 = "! problema no arquivo !";
void ShowReadError(Platform& platform);

} // namespace zorodod
