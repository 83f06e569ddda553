/*
 * Draws the main window's printed sheets: the diagram in polar or rectangular form, the sample
 * tables in e/emax or dB, and the blank chart sheets. Each sheet prepares the printer, draws a
 * legend block from the store's identity and legend fields, and adds the logo and footer. It then
 * draws its chart or table and ends the document, with drawing failures swallowed and the busy
 * pointer set around the work. LookupPrintView turns a view key into the scale, chart kind, range
 * and sample grids that the chart drawing takes. The one exception is an unknown view key in
 * PrintDiagram, which returns false without ending the document.
 */
#include "print/PrintedSheets.h"
#include "store/StateNames.h"

#include <cmath>
#include <stdexcept>

#include "store/Levels.h"
#include "text/NumberForms.h"
#include "text/Version.h"

namespace zorodod {

// clang-format off
const std::array<const char*, 19> LegendLabels = {
    "",           "Antena   :",   "Diagrama :",   "Frequên. :",   "Polariz. :",  "Montagem :", "NumS/ID# :",
    "Config.  :", "Modelo   :",   "Observ.  :",   "Cliente :",    "Localidade :", "Referência :", "Data :",
    "Estação     :", "Empresa     :", "Eng.Projeto :", "Data :",   "CREA :"};
// clang-format on

namespace {

constexpr double kX0 = 25;
constexpr double kY0 = 220;
constexpr double kPitch = 4;

void PrintAt(DrawingSurface& s, double x, double y, const std::string& text) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text);
}

void Box(DrawingSurface& s, double left, double top, double right, double bottom) {
    // PSet puts the pen on the top-left corner, so the four LineTo calls trace the rectangle and
    // close it back there.
    s.PSet(left, top, kBlack);
    s.LineTo(right, top, kBlack);
    s.LineTo(right, bottom, kBlack);
    s.LineTo(left, bottom, kBlack);
    s.LineTo(left, top, kBlack);
}

// Runs a sheet with the hourglass on; a failure while drawing ends the document with what was drawn.
template <typename Draw> void RunSheet(DrawingSurface& s, Platform& platform, Draw draw) {
    platform.SetBusy(true);
    try {
        draw();
    } catch (const std::exception&) {}
    platform.SetBusy(false);
    s.EndDoc();
}

// The frame shared by the blank sheets: legend box, logo, footer and caption.
void BlankFrame(DrawingSurface& s) {
    PreparePrinter(s);
    Box(s, 20, 218, 185, 258);
    PrintLogoAndFooter(s);
    PrintAt(s, 25, 208, "escala Absoluta");
}

// The sample arrays of a table: the turned pattern for offset views, the loaded one otherwise.
const SampleGrid& TableSamples(const PatternStore& store, const std::string& key, int slot) {
    // Example: "osAbsA" is an offset key and reads ViewSamples. "osAbsAB" printed for slot B falls
    // back to NormSamples, as does every key that does not start with "os".
    bool offset = key.rfind("os", 0) == 0;
    bool both = key.size() >= 2 && key.compare(key.size() - 2, 2, "AB") == 0;
    if (offset && !(both && slot == kSlotB)) return store.ViewSamples;
    return store.NormSamples;
}

// A magnifier key is longer than four characters and ends with kLupa, compared over its last four
// characters.
bool IsLupaKey(const std::string& key) { return key.size() > 4 && key.compare(key.size() - 4, 4, kLupa) == 0; }

void PrintTable(DrawingSurface& s, Platform& platform, PatternStore& store, const PrintInputs& in,
                const std::string& fileA, const std::string& fileB, bool decibels) {
    RunSheet(s, platform, [&] {
        PreparePrinter(s);
        s.FontSize(10);
        // The slot is chosen before the legend is drawn; only when both diagrams are selected does
        // this ask a Yes/No question.
        int slot = ChooseTableSlot(platform, store.Selected, fileA, fileB);
        PrintLegendBlock(s, store, in.legend, slot == kSlotA ? LegendSlots::A : LegendSlots::B);
        PrintLogoAndFooter(s);
        s.FontSize(10);
        s.FontName(kFixedPitchFace); // the columns line up their decimal points with blanks
        // The floor is written into the store's two grids for both slots, indices 1 to 361, before
        // any value is formatted, so the clamped samples remain in the store after the sheet.
        if (decibels) {
            for (SampleGrid* grid : {&store.ViewSamples, &store.NormSamples})
                for (int row : {kSlotA, kSlotB})
                    for (int i = 1; i <= 361; ++i)
                        if ((*grid)(row, i).Number() < kDecibelFloor) (*grid)(row, i) = kDecibelFloor;
        }
        // The header's blanks line up with the value columns printed below it in the fixed-pitch
        // face.
        const std::string header = decibels ? "graus     DB  " : "graus   e/emax";
        auto value = [&](double sample) {
            // Decibel values are 20 times Log10 of the sample with two decimals; e/emax values
            // print the sample itself with three, so 0.5 prints as 0.500.
            return decibels ? FormatMask(20 * Log10(sample), "0.00") : FormatMask(sample, "0.000");
        };
        // Example: the left column runs a = 76 to 105, labelled 90 - a from 14 down to -15, with
        // samples 77 to 106. The right column continues at a = 106, labelled -16 to -45.
        if (IsLupaKey(in.viewKey) && in.functionAngle == 90) {
            const SampleGrid& samples = store.NormSamples;
            PrintAt(s, 65, 23, header);
            PrintAt(s, 105, 23, header);
            const std::pair<double, int> columns[] = {{65, 76}, {105, 106}};
            for (auto [x, base] : columns)
                for (int k = 0; k <= 29; ++k) {
                    int a = base + k;
                    PrintAt(s, x, 33 + 4.0 * k,
                            FormatMask(90 - a, "00") + "      " + value(samples(slot, a + 1).Number()));
                }
            return;
        }
        // The full table has four columns of 45 rows at every second degree. Column c starts at
        // 90c, so row k shows angle 90c + 2k, 0 to 358, read from sample index angle + 1.
        const SampleGrid& samples = TableSamples(store, in.viewKey, slot);
        for (int c = 0; c <= 3; ++c) PrintAt(s, 25 + 40.0 * c, 23, header);
        for (int c = 0; c <= 3; ++c)
            for (int k = 0; k <= 44; ++k) {
                int a = 90 * c + 2 * k;
                PrintAt(s, 25 + 40.0 * c, 33 + 4.0 * k,
                        FormatMask(a, "000") + "     " + value(samples(slot, a + 1).Number()));
            }
    });
}

} // namespace

std::string FooterLine1() { return std::string("Zorodod versão ") + kVersion; }
std::string FooterLine2() { return "diagramas de irradiação de antenas"; }

void PreparePrinter(DrawingSurface& s) {
    // Every sheet calls this first; the positions drawn afterwards in this file assume the scale
    // mode set here.
    s.PrintQuality(-4);
    s.ForeColor(kBlack);
    s.ScaleMode(6);
    s.DrawWidth(1);
}

namespace {
void PrintLegendLines(DrawingSurface& s, const PatternStore& store, LegendKind legend, LegendSlots slots);
} // namespace

void PrintLegendBlock(DrawingSurface& s, const PatternStore& store, LegendKind legend, LegendSlots slots) {
    // The labels are padded with blanks to line up their fields: a fixed-pitch face keeps them so.
    std::string face = s.FontName();
    s.FontName(kFixedPitchFace);
    PrintLegendLines(s, store, legend, slots);
    // The caller's face is restored, so text drawn after the legend keeps the font it had before.
    s.FontName(face);
}

namespace {

void PrintLegendLines(DrawingSurface& s, const PatternStore& store, LegendKind legend, LegendSlots slots) {
    double ys;
    // None and Client share one box with lines from 220. Project draws two boxes and moves the
    // identity lines down to 238. Any other kind draws nothing, not even a box.
    if (legend == LegendKind::None || legend == LegendKind::Client) {
        Box(s, 20, 218, 185, 258);
        ys = 220;
    } else if (legend == LegendKind::Project) {
        Box(s, 20, 218, 185, 234);
        Box(s, 20, 236, 185, 276);
        ys = 238;
    } else {
        return;
    }
    if (slots != LegendSlots::None) {
        int first = slots == LegendSlots::B ? kSlotB : kSlotA;
        for (int i = 1; i <= 9; ++i)
            PrintAt(s, kX0, ys + kPitch * (i - 1), std::string(LegendLabels[i]) + " " + store.IdentityFields(first, i));
        if (slots == LegendSlots::Both)
            for (int i = 1; i <= 9; ++i) PrintAt(s, 120, ys + kPitch * (i - 1), store.IdentityFields(kSlotB, i));
    }
    if (legend == LegendKind::Client && slots != LegendSlots::Both && store.FieldCounter != 0) {
        for (int k = 0; k <= 3; ++k) {
            PrintAt(s, 120, 220 + 8.0 * k, LegendLabels[10 + k]);
            PrintAt(s, 120, 224 + 8.0 * k, store.LegendFields[k]);
        }
    }
    // Project fields 4 to 6 go at x 25 on 220, 224 and 228 inside the first box; fields 7 and 8 go
    // at x 145 on 220 and 228.
    if (legend == LegendKind::Project && store.FieldCounter != 0) {
        for (int k = 0; k <= 2; ++k)
            PrintAt(s, kX0, 220 + 4.0 * k, std::string(LegendLabels[14 + k]) + " " + store.LegendFields[4 + k]);
        for (int k = 0; k <= 1; ++k)
            PrintAt(s, 145, 220 + 8.0 * k, std::string(LegendLabels[17 + k]) + " " + store.LegendFields[7 + k]);
    }
}

} // namespace

void PrintLogoAndFooter(DrawingSurface& s) {
    s.PaintPicture("logo", 25, 10, 70, 11);
    s.FontSize(8);
    // With kY0 at 220 and a pitch of 4, the footer lines sit at 278 and 282.
    PrintAt(s, 130, kY0 + 14.5 * kPitch, FooterLine1());
    PrintAt(s, 130, kY0 + 15.5 * kPitch, FooterLine2());
}

void PrintPolarChart(DrawingSurface& s, const std::string& scaleName, const CurveSource& a, const CurveSource& b) {
    DrawPolarChart(s, PaperFrame(), scaleName, a, b);
}

void PrintRectangularChart(DrawingSurface& s, const std::string& scaleName, AngleRange range,
                           const MagnifierWindow& window, const CurveSource& a, const CurveSource& b) {
    DrawRectangularChart(s, PaperFrame(), scaleName, range, window, a, b);
}

std::optional<PrintView> LookupPrintView(const std::string& key, const std::string& scaleTag,
                                         const PatternStore& store) {
    // A key is "<family><A|B|AB><suffix>": try every family with the three slot parts.
    static const char* const kFamilies[][2] = {{kAbs, ""},    {kOneDb, ""},    {kThreeDb, ""}, {kAbs, "r"},
                                               {kOneDb, "r"}, {kThreeDb, "r"}, {kAbs, kLupa},  {"dB", kLupa},
                                               {"osAbs", ""}, {"osdB", ""},    {"osrAbs", ""}, {"osrdB", ""}};
    // Twelve families times three slot parts give 36 keys. For example, "osdBAB" matches family
    // "osdB" with part "AB" and no suffix.
    for (const auto& family : kFamilies) {
        for (const char* part : {"A", "B", "AB"}) {
            if (key != std::string(family[0]) + part + family[1]) continue;
            PrintView view;
            std::string f = family[0];
            std::string suffix = family[1];
            bool offset = f.rfind("os", 0) == 0;
            // Decibel families take scaleTag as their scale name; kOneDb and kThreeDb name
            // themselves; every other family is absolute.
            bool decibel = f.find("dB") != std::string::npos && f != kOneDb && f != kThreeDb;
            view.scaleName = f == kOneDb ? kOneDb : f == kThreeDb ? kThreeDb : decibel ? scaleTag : kAbs;
            // Example: an absolute view reads "escala Absoluta"; a decibel view with scale tag T
            // reads "escala T/div.".
            view.scaleCaption = view.scaleName == kAbs ? "escala Absoluta" : "escala " + view.scaleName + "/div.";
            // The "osr" families are rectangular even though they carry no "r" suffix.
            bool rectangular = suffix == "r" || suffix == kLupa || f.rfind("osr", 0) == 0;
            view.polar = !rectangular;
            view.range = suffix == kLupa ? AngleRange::Magnified : AngleRange::Full;
            view.showA = std::string(part) != "B";
            view.showB = std::string(part) != "A";
            // Offset and magnifier views read ViewSamples. In an offset "AB" view only A does, and
            // B is drawn from NormSamples.
            bool useView = offset || suffix == kLupa;
            view.samplesA = useView ? &store.ViewSamples : &store.NormSamples;
            view.samplesB = useView && !(offset && std::string(part) == "AB") ? &store.ViewSamples : &store.NormSamples;
            return view;
        }
    }
    return std::nullopt;
}

bool PrintDiagram(DrawingSurface& s, Platform& platform, const PatternStore& store, const PrintInputs& in) {
    platform.SetBusy(true);
    try {
        PreparePrinter(s);
        s.FontSize(10);
        const Selection diag = store.Selected;
        // The legend follows the store's selection; any other selection draws the boxes without
        // identity lines.
        LegendSlots slots = diag == Selection::A      ? LegendSlots::A
                            : diag == Selection::B    ? LegendSlots::B
                            : diag == Selection::Both ? LegendSlots::Both
                                                      : LegendSlots::None;
        PrintLegendBlock(s, store, in.legend, slots);
        PrintLogoAndFooter(s);
        std::optional<PrintView> view = LookupPrintView(in.viewKey, in.scaleTag, store);
        // An unknown view key returns false without ending the document, after the legend and
        // footer have already been drawn.
        if (!view) {
            platform.SetBusy(false);
            return false;
        }
        PrintAt(s, 25, 208, view->scaleCaption);
        // Each curve source carries its show flag, its grid, its slot and the store's sample count
        // for that slot.
        CurveSource a{view->showA, view->samplesA, kSlotA, store.SampleCountA};
        CurveSource b{view->showB, view->samplesB, kSlotB, store.SampleCountB};
        if (view->polar) PrintPolarChart(s, view->scaleName, a, b);
        else
            PrintRectangularChart(s, view->scaleName, view->range, {in.functionAngle, 15, 45, store.SectorCount}, a, b);
    } catch (const std::exception&) {}
    platform.SetBusy(false);
    s.EndDoc();
    return true;
}

int ChooseTableSlot(Platform& platform, Selection selected, const std::string& fileA, const std::string& fileB) {
    // Only a selection of both diagrams asks. The question defaults to Yes, so a platform that
    // takes default answers prints slot A.
    if (selected == Selection::B) return kSlotB;
    if (selected != Selection::Both) return kSlotA;
    MessageAnswer answer =
        platform.MessageBox("Imprime tabela  " + fileA + " (Sim) ou \r\n" + fileB + " (Não)", "Escolha DiagA ou DiagB",
                            MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes);
    return answer == MessageAnswer::Yes ? kSlotA : kSlotB;
}

void PrintTableEemax(DrawingSurface& s, Platform& platform, PatternStore& store, const PrintInputs& in,
                     const std::string& fileA, const std::string& fileB) {
    PrintTable(s, platform, store, in, fileA, fileB, false);
}

void PrintTableDb(DrawingSurface& s, Platform& platform, PatternStore& store, const PrintInputs& in,
                  const std::string& fileA, const std::string& fileB) {
    PrintTable(s, platform, store, in, fileA, fileB, true);
}

void PrintBlankPolarSheet(DrawingSurface& s, Platform& platform) {
    RunSheet(s, platform, [&] {
        BlankFrame(s);
        // Blank sheets draw their chart with default-constructed curve sources under the absolute
        // scale.
        PrintPolarChart(s, kAbs, {}, {});
    });
}

void PrintBlankRectangularSheet(DrawingSurface& s, Platform& platform) {
    RunSheet(s, platform, [&] {
        BlankFrame(s);
        PrintRectangularChart(s, kAbs, AngleRange::Full, {}, {}, {});
    });
}

} // namespace zorodod
