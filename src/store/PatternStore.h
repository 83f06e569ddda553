// The one body of state that every window shares: the two pattern slots (row 0 = slot A "DiagA",
// row 1 = slot B "DiagB", row 2 = the pattern under creation), their samples, raw points and
// identification, what each slot's cut is at its own angles, and the states through which the
// windows tell each other what is loaded and selected. Created once by the program and passed by reference; tests make
// their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pattern/CutPoints.h"
#include "store/Grid.h"
#include "store/StateNames.h"
#include "store/ValueCell.h"

namespace zorodod {

// Column k (1..361) of a sample row holds the level at (k - 1) degrees; column 361 repeats 0°.
using SampleGrid = Grid<ValueCell, 3, 364>;

constexpr int kSlotA = 0;
constexpr int kSlotB = 1;
constexpr int kSlotCreation = 2;
constexpr int kSamples = 361;

struct PatternStore {
    SampleGrid PatternSamples; // linear field level as read; column 0 = the file's kind line
    SampleGrid NormSamples;    // E/Emax
    SampleGrid ViewSamples;    // E/Emax as turned by the offset or cut out by the magnifier
    SampleGrid StageSamples;   // scratch of the reader, the "Especificação" table and the directivity
    SampleGrid RawAngles;      // angle lines of an own point file, as read (point k in column k)
    SampleGrid RawValues;      // level lines of an own point file, as read

    Grid<std::string, 4, 16> IdentityFields; // fields 1..9 of rows 0, 1 (slots) and 2 (creation)
    std::array<std::string, 11> LegendFields{};

    bool SlotALoaded = false; // slot A holds a loaded pattern
    bool SlotBLoaded = false;
    Selection Selected = Selection::None; // the diagram the display window shows
    std::int16_t SampleCountA = 0;
    std::int16_t SampleCountB = 0;
    std::int16_t PointCountA = 0;
    std::int16_t PointCountB = 0;
    int FieldCounter = 0;
    int SectorCount = 0;
    EdxPair PairState = EdxPair::None;
    bool PointsEntered = false;
    // What slots A and B hold when their file's name does not say it: "hor" or "ver" for a maker's
    // cut loaded as the program's own point file of its plane; "" when the name says it.
    std::array<std::string, 2> SlotKind{};
    // Slots A and B at their cut's own angles, as fine as the file gives them: an own point file's
    // points, a maker's cut's points; empty when only the samples are known (a catalogue, NSMA).
    std::array<CutPoints, 2> SlotPoints{};

    // Header lines 1..23 as texts, then the levels of the points; a level is kept as the number
    // it was read as and reads as its text ("-0.05") when asked. A row is made when an NSMA file is first read into it.
    Grid<ValueCell, 3, 3611> NsmaLines;
    std::string NsmaLine;
    std::string EditorTitle;

    std::int16_t& SampleCount(int row) { return row == kSlotA ? SampleCountA : SampleCountB; }
    std::int16_t& PointCount(int row) { return row == kSlotA ? PointCountA : PointCountB; }
    bool& SlotLoaded(int row) { return row == kSlotA ? SlotALoaded : SlotBLoaded; }
};

// Empties one slot: its state, sample and point counts, and columns 0..361 of its raw points,
// stage samples and pattern samples (set to the number 0). Everything else stays.
void ClearSlot(PatternStore& store, int row);

} // namespace zorodod
