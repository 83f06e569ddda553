#include "store/PatternStore.h"

#include "store/StateNames.h"

namespace zorodod {

void ClearSlot(PatternStore& store, int row) {
    store.SlotLoaded(row) = false;
    if (row == kSlotA || row == kSlotB) {
        store.SlotKind[static_cast<std::size_t>(row)].clear();
        store.SlotPoints[static_cast<std::size_t>(row)] = {};
    }
    store.SampleCount(row) = 0;
    store.PointCount(row) = 0;
    for (int column = 0; column <= 361; ++column) {
        // The number goes straight into each cell's value: no temporary cell is built.
        store.RawAngles(row, column).value = 0.0;
        store.RawValues(row, column).value = 0.0;
        store.StageSamples(row, column).value = 0.0;
        store.PatternSamples(row, column).value = 0.0;
    }
}

} // namespace zorodod
