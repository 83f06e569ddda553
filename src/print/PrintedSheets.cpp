#include "print/PrintedSheets.h"

#include <cmath>
#include <stdexcept>

#include "store/Levels.h"
#include "text/NumberForms.h"
#include "text/Version.h"

namespace zorodod {

const std::array<const char*, 19> LegendLabels = {
    "",           "Antena   :",   "Diagrama :",   "Frequên. :",   "Polariz. :",  "Montagem :", "NumS/ID# :",
    "Config.  :", "Modelo   :",   "Observ.  :",   "Cliente :",    "Localidade :", "Referência :", "Data :",
    "Estação     :", "Empresa     :", "Eng.Projeto :", "Data :",   "CREA :"};

namespace {

constexpr double kX0 = 25;
constexpr double kY0 = 220;
constexpr double kPitch = 4;

void PrintAt(DrawingSurface& s, double x, double y, const std::string& text) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text);
}

void PrintAt(DrawingSurface& s, double x, double y, double number) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(number);
}

void Box(DrawingSurface& s, double left, double top, double right, double bottom) {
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
    } catch (const std::exception&) {
    }
    platform.SetBusy(false);
    s.EndDoc();
}

double PolarX(double theta, double r) { return 105 + 80 * r * std::sin(theta * kDegreesToRadians); }
double PolarY(double theta, double r) { return 120 - 80 * r * std::cos(theta * kDegreesToRadians); }

void PolarGrid(DrawingSurface& s) {
    s.DrawWidth(1);
    s.DrawStyle(0);
    for (int k = 10; k >= 1; --k) s.Circle(105, 120, 80 * k / 10.0, kBlack);
    for (int t = 0; t <= 330; t += 30) s.Line(PolarX(t, 1), PolarY(t, 1), PolarX(t, 0.025), PolarY(t, 0.025), kBlack);
    s.DrawStyle(2);
    for (int t = 10; t <= 350; t += 10)
        if (t % 30 != 0) s.Line(PolarX(t, 1), PolarY(t, 1), PolarX(t, 0.2), PolarY(t, 0.2), kBlack);
    for (int t = 5; t <= 355; t += 10) s.Line(PolarX(t, 1), PolarY(t, 1), PolarX(t, 0.3), PolarY(t, 0.3), kBlack);
    s.DrawStyle(0);
    for (int t = 0; t <= 350; t += 10) {
        s.FontSize(8);
        double a = t * kDegreesToRadians;
        PrintAt(s, 101 + 85.6 * std::sin(a), 118 - 85.6 * std::cos(a), t);
    }
}

// Level labels of the absolute scale, produced by adding 0.1 as the sheet always did.
template <typename At> void AbsoluteLabels(DrawingSurface& s, At at) {
    double v = 0;
    for (int k = 1; k <= 10; ++k) {
        v += 0.1;
        s.FontSize(8);
        auto [x, y] = at(k / 10.0);
        PrintAt(s, x, y, v);
    }
}

// The level labels of a paper chart, FontSize 8, from `base` (level 0 or the floor) up over
// `height`: .1 … 1 at `xAbs`, or the decibels at `xDb`. False for an unknown scale.
bool PaperLevelLabels(DrawingSurface& s, const std::string& scaleName, double xAbs, double xDb, double base,
                      double height) {
    if (scaleName == "Abs") {
        AbsoluteLabels(s, [&](double v) { return std::make_pair(xAbs, base - height * v); });
        return true;
    }
    int top = scaleName == "1dB" ? 10 : scaleName == "3dB" ? 30 : 0;
    if (top == 0) return false;
    for (int i = 0; i <= top; i += top / 10) {
        s.FontSize(8);
        PrintAt(s, xDb, base - height * i / top, i - top);
    }
    return true;
}

void RectangularLevelLines(DrawingSurface& s, const std::string& scaleName) {
    for (int k = 0; k <= 10; ++k) s.Line(25, 200 - 16.0 * k, 185, 200 - 16.0 * k, kBlack);
    const float d = scaleName == "3dB" ? 1.0f / 30.0f : 0.025f; // single precision, as the sheet steps
    for (float v = 0; v <= 1; v += d) {
        if (static_cast<long>(std::floor(100.0 * v + 0.5)) % 10 == 0) continue;
        s.Line(25, 200 - 160.0 * v, 185, 200 - 160.0 * v, kBlack);
    }
}

void RectangularFullAngles(DrawingSurface& s) {
    for (int a = 0; a <= 360; a += 30) s.Line(25 + 160 * a / 360.0, 200, 25 + 160 * a / 360.0, 40, kBlack);
    s.DrawStyle(2);
    for (int a = 10; a <= 350; a += 10)
        if (a % 30 != 0) s.Line(25 + 160 * a / 360.0, 200, 25 + 160 * a / 360.0, 40, kBlack);
    for (int a = 5; a <= 355; a += 10) s.Line(25 + 160 * a / 360.0, 200, 25 + 160 * a / 360.0, 40, kBlack);
    s.DrawStyle(0);
    for (int a = 0; a <= 360; a += 30) {
        s.FontSize(8);
        PrintAt(s, 25 + 160 * a / 360.0 - 3, 202, a);
    }
}

void PaperCurve(DrawingSurface& s, const std::string& scaleName, const CurveSource& c, int n, bool polar) {
    if (c.show != "sim") return;
    s.DrawWidth(5);
    for (int k = 0; k < n; ++k) {
        double r = ScaleFraction(scaleName, (*c.samples)(c.slot, k + 1).Number());
        double x, y;
        if (polar) {
            double theta = k == 0 ? 0 : 360.0 * k / (n - 1);
            x = PolarX(theta, r);
            y = PolarY(theta, r);
        } else {
            x = n > 1 ? 25 + 160.0 * k / (n - 1) : 25;
            y = 200 - 160 * r;
        }
        if (k == 0) s.PSet(x, y, kBlack);
        else s.LineTo(x, y, kBlack);
    }
    s.DrawWidth(1);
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
    bool offset = key.rfind("os", 0) == 0;
    bool both = key.size() >= 2 && key.compare(key.size() - 2, 2, "AB") == 0;
    if (offset && !(both && slot == kSlotB)) return store.ViewSamples;
    return store.NormSamples;
}

bool IsLupaKey(const std::string& key) { return key.size() > 4 && key.compare(key.size() - 4, 4, "lupa") == 0; }

void PrintTable(DrawingSurface& s, Platform& platform, PatternStore& store, const PrintInputs& in,
                const std::string& fileA, const std::string& fileB, bool decibels) {
    RunSheet(s, platform, [&] {
        PreparePrinter(s);
        s.FontSize(10);
        int slot = ChooseTableSlot(platform, store.CurrentDiag, fileA, fileB);
        PrintLegendBlock(s, store, in.legendKind, slot == kSlotA ? LegendSlots::A : LegendSlots::B);
        PrintLogoAndFooter(s);
        s.FontSize(10);
        if (decibels) {
            for (SampleGrid* grid : {&store.ViewSamples, &store.NormSamples})
                for (int row : {kSlotA, kSlotB})
                    for (int i = 1; i <= 361; ++i)
                        if ((*grid)(row, i).Number() < kDecibelFloor) (*grid)(row, i) = kDecibelFloor;
        }
        const std::string header = decibels ? "graus   " "  DB  " : "graus   e/emax";
        auto value = [&](double sample) {
            return decibels ? FormatMask(20 * Log10(sample), "0.00") : FormatMask(sample, "0.000");
        };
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
    s.PrintQuality(-4);
    s.ForeColor(kBlack);
    s.ScaleMode(6);
    s.DrawWidth(1);
}

void PrintLegendBlock(DrawingSurface& s, const PatternStore& store, const std::string& legendKind, LegendSlots slots) {
    double ys;
    if (legendKind == "" || legendKind == "IDCliente") {
        Box(s, 20, 218, 185, 258);
        ys = 220;
    } else if (legendKind == "IDProjeto") {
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
    if (legendKind == "IDCliente" && slots != LegendSlots::Both && store.FieldCounter != 0) {
        for (int k = 0; k <= 3; ++k) {
            PrintAt(s, 120, 220 + 8.0 * k, LegendLabels[10 + k]);
            PrintAt(s, 120, 224 + 8.0 * k, store.LegendFields[k]);
        }
    }
    if (legendKind == "IDProjeto" && store.FieldCounter != 0) {
        for (int k = 0; k <= 2; ++k)
            PrintAt(s, kX0, 220 + 4.0 * k, std::string(LegendLabels[14 + k]) + " " + store.LegendFields[4 + k]);
        for (int k = 0; k <= 1; ++k)
            PrintAt(s, 145, 220 + 8.0 * k, std::string(LegendLabels[17 + k]) + " " + store.LegendFields[7 + k]);
    }
}

void PrintLogoAndFooter(DrawingSurface& s) {
    s.PaintPicture("logo", 25, 10, 70, 11);
    s.FontSize(8);
    PrintAt(s, 130, kY0 + 14.5 * kPitch, FooterLine1());
    PrintAt(s, 130, kY0 + 15.5 * kPitch, FooterLine2());
}

void PrintPolarChart(DrawingSurface& s, const std::string& scaleName, const CurveSource& a, const CurveSource& b) {
    PolarGrid(s);
    if (!PaperLevelLabels(s, scaleName, 101, 101, 120, 80)) return;
    PaperCurve(s, scaleName, a, a.count, true);
    PaperCurve(s, scaleName, b, b.count, true);
    s.DrawWidth(1);
}

void PrintRectangularChart(DrawingSurface& s, const std::string& gridFlag, const std::string& scaleName,
                           const std::string& zoomMode, double windowCentre, double windowBefore, double windowAfter,
                           int sectorCount, const CurveSource& a, const CurveSource& b) {
    s.DrawWidth(1);
    s.DrawStyle(0);
    if (gridFlag == "sim") {
        RectangularLevelLines(s, scaleName);
        if (zoomMode == "notlupa") {
            RectangularFullAngles(s);
        } else if (zoomMode == "lupa") {
            double start = windowCentre - windowBefore;
            double span = windowBefore + windowAfter;
            double step = span / 12;
            for (int m = 0; m <= 12; ++m) s.Line(25 + 160 * m * step / span, 200, 25 + 160 * m * step / span, 40, kBlack);
            s.DrawStyle(2);
            for (int k = 1; k <= static_cast<int>(span) - 1; ++k) {
                double ratio = k / step;
                if (std::fabs(ratio - std::floor(ratio + 0.5)) < 1e-9) continue;
                s.Line(25 + 160.0 * k / span, 200, 25 + 160.0 * k / span, 40, kBlack);
            }
            s.DrawStyle(0);
            for (int m = 0; m <= 12; ++m) {
                double k = m * step;
                double x = 25 + 160 * k / span;
                s.FontSize(8);
                PrintAt(s, x - 3, 202, start + k);
                PrintAt(s, x - 3, 36, 3 * step - k);
            }
        }
    }
    if (!PaperLevelLabels(s, scaleName, 16, 17.5, 198, 160)) return;
    if (zoomMode != "notlupa" && zoomMode != "lupa") return;
    bool lupa = zoomMode == "lupa";
    PaperCurve(s, scaleName, a, lupa ? sectorCount : a.count, false);
    PaperCurve(s, scaleName, b, lupa ? sectorCount : b.count, false);
    s.DrawWidth(1);
}

std::optional<PrintView> LookupPrintView(const std::string& key, const std::string& scaleTag,
                                         const PatternStore& store) {
    // A key is "<family><A|B|AB><suffix>": try every family with the three slot parts.
    static const char* const kFamilies[][2] = {
        {"Abs", ""}, {"1dB", ""}, {"3dB", ""}, {"Abs", "r"}, {"1dB", "r"}, {"3dB", "r"},
        {"Abs", "lupa"}, {"dB", "lupa"}, {"osAbs", ""}, {"osdB", ""}, {"osrAbs", ""}, {"osrdB", ""}};
    for (const auto& family : kFamilies) {
        for (const char* part : {"A", "B", "AB"}) {
            if (key != std::string(family[0]) + part + family[1]) continue;
            PrintView view;
            std::string f = family[0];
            std::string suffix = family[1];
            bool offset = f.rfind("os", 0) == 0;
            bool decibel = f.find("dB") != std::string::npos && f != "1dB" && f != "3dB";
            view.scaleName = f == "1dB" ? "1dB" : f == "3dB" ? "3dB" : decibel ? scaleTag : "Abs";
            view.scaleCaption = view.scaleName == "Abs" ? "escala Absoluta" : "escala " + view.scaleName + "/div.";
            bool rectangular = suffix == "r" || suffix == "lupa" || f.rfind("osr", 0) == 0;
            view.polar = !rectangular;
            view.zoomMode = suffix == "lupa" ? "lupa" : "notlupa";
            view.showA = std::string(part) != "B";
            view.showB = std::string(part) != "A";
            bool useView = offset || suffix == "lupa";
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
        const std::string& diag = store.CurrentDiag;
        LegendSlots slots = diag == "DiagA" ? LegendSlots::A
                            : diag == "DiagB" ? LegendSlots::B
                            : diag == "DiagA+B" ? LegendSlots::Both
                                                : LegendSlots::None;
        PrintLegendBlock(s, store, in.legendKind, slots);
        PrintLogoAndFooter(s);
        std::optional<PrintView> view = LookupPrintView(in.viewKey, in.scaleTag, store);
        if (!view) {
            platform.SetBusy(false);
            return false;
        }
        PrintAt(s, 25, 208, view->scaleCaption);
        CurveSource a{view->showA ? "sim" : "nao", view->samplesA, kSlotA, store.SampleCountA};
        CurveSource b{view->showB ? "sim" : "nao", view->samplesB, kSlotB, store.SampleCountB};
        if (view->polar) PrintPolarChart(s, view->scaleName, a, b);
        else PrintRectangularChart(s, "sim", view->scaleName, view->zoomMode, in.functionAngle, 15, 45, store.SectorCount,
                                   a, b);
    } catch (const std::exception&) {
    }
    platform.SetBusy(false);
    s.EndDoc();
    return true;
}

int ChooseTableSlot(Platform& platform, const std::string& currentDiag, const std::string& fileA,
                    const std::string& fileB) {
    if (currentDiag == "DiagB") return kSlotB;
    if (currentDiag != "DiagA+B") return kSlotA;
    MessageAnswer answer = platform.MessageBox("Imprime tabela  " + fileA + " (Sim) ou \r\n" + fileB + " (Não)",
                                               "Escolha DiagA ou DiagB", MessageIcon::Question, MessageButtons::YesNo,
                                               MessageAnswer::Yes);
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
        PolarGrid(s);
        PaperLevelLabels(s, "Abs", 101, 101, 120, 80);
    });
}

void PrintBlankRectangularSheet(DrawingSurface& s, Platform& platform) {
    RunSheet(s, platform, [&] {
        BlankFrame(s);
        RectangularLevelLines(s, "Abs");
        RectangularFullAngles(s);
        PaperLevelLabels(s, "Abs", 16, 17.5, 198, 160);
    });
}

} // namespace zorodod
