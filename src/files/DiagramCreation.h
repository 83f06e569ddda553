// Typing a new pattern point by point ("C&ria diagrama") and the level table of a loaded slot
// ("&Especificação"). The creation window and "zorodod create" drive the same object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// The rows "angle   E/Emax    dB" of a loaded slot, each ended by CR LF: the points as read for a
// point file, the 361 normalised samples for a catalogue or NSMA pattern (which overwrites the
// slot's StageSamples). A level of 0 or below shows "-99.9" in the dB column.
std::string BuildLevelTable(PatternStore& store, Platform& platform, int row);

// "&OK" of the identification window: the non-empty boxes go to row 2 of IdentityFields.
void StoreIdentity(PatternStore& store, Platform& platform, const std::vector<std::string>& texts);

enum class PatternPlane { Horizontal, Vertical };

class DiagramCreation {
public:
    DiagramCreation(PatternStore& store, Platform& platform);

    std::string DiagramType;
    double EntryAngle = 0;
    double EntryValue = 0;
    std::int16_t NextPoint = 1;
    std::array<ValueCell, 363> PointAngles;
    std::array<ValueCell, 363> PointValues;

    // What the controls show.
    std::string Text4, Text5;
    // The list of entered points, newest on top (the window's Text6). Kept as lines, oldest first,
    // so that entering a point costs the same however long the list is.
    std::vector<std::string> ListLines;
    std::string Text6() const;
    std::string Combo1 = "E/Emax";
    bool Option1 = false, Option2 = false;
    bool Command4Enabled = false;
    std::string LastFileName; // offered by the save dialog

    void Form_Load();
    void Option1_Click();
    void Option2_Click();
    void Text4_Change(const std::string& text);
    void Text5_Change(const std::string& text);
    void Command4_Click();
    // False (after the message) when there are no points to identify.
    bool Command1_Click();
    void Command3_Click();

    // The same steps by what they do, as "zorodod create" takes them.
    void ChoosePlane(PatternPlane plane) { plane == PatternPlane::Horizontal ? Option1_Click() : Option2_Click(); }
    void ChooseDecibels(bool decibels) { Combo1 = decibels ? "dB" : "E/Emax"; }
    void TypeAngle(const std::string& text) { Text4_Change(text); }
    void TypeLevel(const std::string& text) { Text5_Change(text); }
    void EnterPoint() { Command4_Click(); }
    bool HasPoints() const { return !ListLines.empty(); }

    // The file the diagram is saved as (CR LF lines, Windows-1252 when every character fits).
    std::string FileBytes() const;
    // Starts a new diagram after a save.
    void NewDiagram();

private:
    void Info(const std::string& title, const std::string& first, const std::string& second);
    std::string ListLine() const;
    PatternStore& store_;
    Platform& platform_;
};

} // namespace zorodod
