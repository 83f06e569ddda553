/*
 * Prints the analysis window's sheet. The first page carries the title, the source and the chart.
 * Every section's title and aligned table rows then flow down a left column, then a right one,
 * then onto new framed pages. AlignedLines pads the cells into columns for the fixed-pitch face. A
 * failure while drawing is swallowed, so the busy pointer is still cleared and the document still
 * ended.
 */
#include "print/AnalysisSheet.h"

#include <algorithm>

#include "print/PrintedSheets.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// Positions are in the units PreparePrinter sets; the two text columns start at 20 and 110.
constexpr double kLeft = 20, kColumnWidth = 90, kPitch = 3.6;
constexpr double kFirstPageTextTop = 150, kTextTop = 30, kTextBottom = 272;

void PrintAt(DrawingSurface& s, double x, double y, const std::string& text) {
    s.CurrentX(x);
    s.CurrentY(y);
    s.Print(text);
}

} // namespace

std::vector<std::string> AlignedLines(const Table& table) {
    std::vector<std::size_t> widths;
    for (const auto& row : table)
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (widths.size() <= k) widths.push_back(0);
            // Rows may differ in length: widths grows to the longest row, and each column takes
            // its widest cell as counted by CharacterCount.
            widths[k] = std::max(widths[k], CharacterCount(row[k]));
        }
    std::vector<std::string> lines;
    for (const auto& row : table) {
        std::string line;
        for (std::size_t k = 0; k < row.size(); ++k) {
            line += row[k];
            // Every cell but the last is padded to its column width plus two blanks. Example:
            // cells "ab" and "c" in a column of width 3 get 3 and 4 blanks. The last cell gets
            // none, so lines carry no trailing blanks.
            if (k + 1 < row.size()) line += std::string(widths[k] - CharacterCount(row[k]) + 2, ' ');
        }
        lines.push_back(line);
    }
    return lines;
}

void PrintAnalysisSheet(DrawingSurface& s, Platform& platform, const AnalysisSheetContent& content) {
    platform.SetBusy(true);
    auto frame = [&](bool first) {
        PreparePrinter(s);
        PrintLogoAndFooter(s);
        s.FontName("");
        s.FontSize(12);
        PrintAt(s, 105, 10, content.title);
        s.FontSize(8);
        PrintAt(s, 105, 16, content.source);
        if (first) {
            // Only the first page draws the chart, which is why its text starts lower, at
            // kFirstPageTextTop, than later pages at kTextTop.
            ChartFrame chart = AnalysisFrame(PaperFrame(), 105, 85, 52);
            chart.curveWidth = 3;
            chart.curvesInColour = true;
            DrawAnalysisChart(s, chart, content.samples, content.other ? &*content.other : nullptr, content.markers,
                              1.2);
        }
        s.FontName(kFixedPitchFace);
        s.FontSize(7.5);
    };
    try {
        frame(true);
        double y = kFirstPageTextTop, x = kLeft, top = kFirstPageTextTop;
        // Lines run down a column, then the next column, then a new page.
        auto line = [&](const std::string& text) {
            // Example: at y = 270 the next line would reach 273.6, past 272. From the left column,
            // text moves to the right column at the same top. From the right column, a new framed
            // page starts with text at 30.
            if (y + kPitch > kTextBottom) {
                if (x == kLeft) x = kLeft + kColumnWidth;
                else {
                    s.NewPage();
                    frame(false);
                    x = kLeft;
                    top = kTextTop;
                }
                y = top;
            }
            PrintAt(s, x, y, text);
            y += kPitch;
        };
        for (const AnalysisSection& section : content.sections) {
            // A half-pitch gap separates sections, except at the top of a column, where y equals
            // top.
            if (y > top) y += kPitch / 2;
            line(section.title);
            for (const std::string& text : AlignedLines(section.table)) line(text);
        }
    } catch (const std::exception&) {}
    platform.SetBusy(false);
    s.EndDoc();
}

} // namespace zorodod
