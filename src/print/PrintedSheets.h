// The printed sheets: the diagram of the current view, the E/Emax and dB tables, and the blank
// polar and rectangular charts, all on an A4 portrait page in millimetres, drawn through a
// DrawingSurface so that paper, PDF and the recording surface get the same sheet.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "display/Charts.h"
#include "display/DisplayState.h"
#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// The labels of the legend block, index 1..18 (index 0 unused); the blanks belong to them.
extern const std::array<const char*, 19> LegendLabels;

enum class LegendSlots { A, B, Both, None };

void PreparePrinter(DrawingSurface& surface);
void PrintLegendBlock(DrawingSurface& surface, const PatternStore& store, LegendKind legend, LegendSlots slots);
void PrintLogoAndFooter(DrawingSurface& surface);

void PrintPolarChart(DrawingSurface& surface, const std::string& scaleName, const CurveSource& a, const CurveSource& b);
void PrintRectangularChart(DrawingSurface& surface, const std::string& scaleName, AngleRange range,
                           const MagnifierWindow& window, const CurveSource& a, const CurveSource& b);

// The row of the view-key table: caption, routine, scale, zoom mode and the arrays of both curves.
struct PrintView {
    std::string scaleCaption;
    bool polar = true;
    std::string scaleName;
    AngleRange range = AngleRange::Full;
    bool showA = false;
    bool showB = false;
    const SampleGrid* samplesA = nullptr;
    const SampleGrid* samplesB = nullptr;
};
std::optional<PrintView> LookupPrintView(const std::string& viewKey, const std::string& scaleTag,
                                         const PatternStore& store);

// One sheet of the current view. False when the view key is outside the table: the caller
// disables "&Diagrama" and the document is abandoned (nothing is ended on the surface).
bool PrintDiagram(DrawingSurface& surface, Platform& platform, const PatternStore& store, const PrintInputs& in);

inline constexpr double kDecibelFloor = 0.0000113;

// Which slot a table prints; for "DiagA+B" the user is asked.
int ChooseTableSlot(Platform& platform, Selection selected, const std::string& fileA, const std::string& fileB);
void PrintTableEemax(DrawingSurface& surface, Platform& platform, PatternStore& store, const PrintInputs& in,
                     const std::string& fileA, const std::string& fileB);
// Raises the samples below the decibel floor in the store first.
void PrintTableDb(DrawingSurface& surface, Platform& platform, PatternStore& store, const PrintInputs& in,
                  const std::string& fileA, const std::string& fileB);

void PrintBlankPolarSheet(DrawingSurface& surface, Platform& platform);
void PrintBlankRectangularSheet(DrawingSurface& surface, Platform& platform);

// The two footer lines of every sheet.
std::string FooterLine1();
std::string FooterLine2();

} // namespace zorodod
