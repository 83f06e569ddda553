#include "files/SlotOpening.h"
#include "store/StateNames.h"

#include <array>

#include "files/PatternReader.h"
#include "text/TextCodec.h"

namespace zorodod {

namespace {

// A slot about to be read by its file says what it holds by its name again.
void ForgetSlotKind(PatternStore& store, int row) {
    if (row == kSlotA || row == kSlotB) {
        store.SlotKind[static_cast<std::size_t>(row)].clear();
        store.SlotPoints[static_cast<std::size_t>(row)] = {};
    }
}

// The slot after a read: emptied when the read failed, "OK" when it stored a pattern.
OpenOutcome Settle(PatternStore& store, Platform& platform, int row, const LoadResult& result, bool loaded) {
    if (result.outcome == LoadOutcome::Failed) {
        ShowReadError(platform);
        // What the read stored before it failed must not show through the next file: the slot is
        // emptied as "&Novo" empties it.
        ClearSlot(store, row);
        return OpenOutcome::Failed;
    }
    if (!loaded) return OpenOutcome::Refused;
    store.SlotLoaded(row) = true;
    return OpenOutcome::Loaded;
}

} // namespace

OpenOutcome OpenPatternIntoSlot(PatternStore& store, Platform& platform, int row, const std::string& path) {
    if (path.empty()) return OpenOutcome::Cancelled;
    store.Selected = Selection::None; // the display selects again once it follows the slots
    ForgetSlotKind(store, row);
    bool loaded = false;
    LoadResult result = LoadPatternFile(store, platform, loaded, row, path);
    return Settle(store, platform, row, result, loaded);
}

OpenOutcome OpenPatternBytesIntoSlot(PatternStore& store, Platform& platform, int row, std::string_view bytes) {
    store.Selected = Selection::None; // the display selects again once it follows the slots
    ForgetSlotKind(store, row);
    bool loaded = false;
    LoadResult result = LoadPatternBytes(store, platform, loaded, row, bytes);
    return Settle(store, platform, row, result, loaded);
}

std::string PairExtension(const std::string& fileName) { return ToLowerAscii(Right(fileName, 3)); }

std::string SlotExtension(const PatternStore& store, int row, const std::string& fileName) {
    if ((row == kSlotA || row == kSlotB) && !store.SlotKind[static_cast<std::size_t>(row)].empty())
        return store.SlotKind[static_cast<std::size_t>(row)];
    return PairExtension(fileName);
}

EdxPair PairStateFor(const std::string& extA, const std::string& extB) {
    static const std::array<const char*, 4> kExtensions = {"hor", "ver", "pat", " "};
    using P = EdxPair;
    static const EdxPair kTable[4][4] = {
        {P::BothHorizontal, P::HorizontalAVerticalB, P::HorizontalA, P::HorizontalA},
        {P::VerticalAHorizontalB, P::None, P::None, P::None},
        {P::HorizontalB, P::None, P::None, P::None},
        {P::HorizontalB, P::None, P::None, P::None},
    };
    auto index = [](const std::string& ext) {
        for (std::size_t i = 0; i < kExtensions.size(); ++i)
            if (ext == kExtensions[i]) return static_cast<int>(i);
        return -1;
    };
    int a = index(extA);
    int b = index(extB);
    if (a < 0 || b < 0) return EdxPair::None;
    return kTable[a][b];
}

EdxPair ComputePairState(const PatternStore& store, const std::string& fileA, const std::string& fileB) {
    std::string extA = store.SlotALoaded ? SlotExtension(store, kSlotA, fileA) : " ";
    std::string extB = store.SlotBLoaded ? SlotExtension(store, kSlotB, fileB) : " ";
    return PairStateFor(extA, extB);
}

bool PairAllowsEdx(EdxPair pair) { return pair != EdxPair::None; }

} // namespace zorodod
