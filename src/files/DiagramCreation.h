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
    std::string AngleText, LevelText;
    // The list of entered points, newest on top, as the window's list shows them. Kept as lines, oldest first,
    // so that entering a point costs the same however long the list is.
    std::vector<std::string> ListLines;
    std::string ListText() const;
    std::string LevelUnit = "E/Emax";
    bool HorizontalChosen = false, VerticalChosen = false;
    bool EnterEnabled = false;
    std::string LastFileName; // offered by the save dialog

    void Load();
    void ChooseHorizontal();
    void ChooseVertical();
    void TypeAngle(const std::string& text);
    void TypeLevel(const std::string& text);
    void EnterPoint();
    // False (after the message) when there are no points to identify.
    bool CheckIdentifiable();
    void Save();

    void ChoosePlane(PatternPlane plane) { plane == PatternPlane::Horizontal ? ChooseHorizontal() : ChooseVertical(); }
    void ChooseDecibels(bool decibels) { LevelUnit = decibels ? "dB" : "E/Emax"; }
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
