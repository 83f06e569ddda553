// Writing loaded patterns as an EDX ".pat" antenna pattern file: a description and gain line, the
// azimuth pattern of a horizontal slot and, for a horizontal + vertical pair, elevation cuts.
// The conversion window and "zorodod edx" drive the same object.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// What the conversion window's boxes take: the description and the gain, in characters.
inline constexpr int kEdxDescriptionLength = 20;
inline constexpr int kEdxGainLength = 4;

struct EdxOption {
    bool value = false;
    bool visible = true;
    bool enabled = true;
};

// What the conversion takes from the loaded pair: slot A, slot B or the two as one pattern.
enum class EdxSource { SlotA = 1, SlotB = 2, Pair = 3 };

class EdxConversion {
public:
    EdxConversion(PatternStore& store, Platform& platform);

    // Options[1..3]: what to convert; Options[4..8]: the elevation cuts (1, 8, 12, 36, 72).
    std::array<EdxOption, 9> Options{};
    std::string SlotAFileText, SlotBFileText, PairText, Description, GainText;
    bool SlotAFileVisible = false, SlotBFileVisible = false, PairTextVisible = false;
    bool ConvertEnabled = false; // "Converter &EDX": only for a pair the table converts

    // "&EDX" of the main window: which choices the loaded pair offers.
    void Prepare(EdxPair pairState, const std::string& fileA, const std::string& fileB);
    void ChooseSlotA();
    void ChooseSlotB();
    void ChoosePair();
    void SelectCut(int option); // 4..8

    // The same by name: whether the window offers a source, choosing it as a click does, and the
    // number of elevation cuts of a pair (1, 8, 12, 36 or 72; another number changes nothing).
    bool Offers(EdxSource source) const;
    void Choose(EdxSource source);
    void ChooseCuts(int cuts);
    // "Converter &EDX": validation, save dialog, overwrite question, the file, the success notice.
    void Convert();

    // The description and gain checks, in order, with their messages; false when one refused.
    bool Validate();
    int Cuts() const;
    int HorizontalSlot() const;
    int VerticalSlot() const; // -1: no elevation cuts
    // False (after the message) when a slot to convert has no positive level to divide by.
    bool HasPositiveLevels();
    // The file's bytes; nothing (after the message) when a slot has no positive level to divide by.
    // Zero levels of the vertical window are raised to 0.001 of its maximum in the store.
    std::optional<std::string> FileBytes();

private:
    // The slots converted, the number of cuts, and the maxima the levels are divided by.
    struct Maxima {
        int horizontal = kSlotA;
        int vertical = -1;
        int cuts = 0;
        double horizontalMax = 0;
        double verticalMax = 0;
    };
    Maxima LevelMaxima() const;
    void Error(const std::string& first, const std::string& second);
    PatternStore& store_;
    Platform& platform_;
    EdxPair pairState_ = EdxPair::None;
};

} // namespace zorodod
