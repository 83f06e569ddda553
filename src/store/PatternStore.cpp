#include "store/PatternStore.h"

namespace zorodod {

void ClearSlot(PatternStore& store, int row) {
    store.SlotState(row) = "";
    store.SampleCount(row) = 0;
    store.PointCount(row) = 0;
    for (int column = 0; column <= 361; ++column) {
        store.RawAngles(row, column) = 0.0;
        store.RawValues(row, column) = 0.0;
        store.StageSamples(row, column) = 0.0;
        store.PatternSamples(row, column) = 0.0;
    }
}

int SlotRow(const std::string& slotKey) { return slotKey == "DiagA" ? kSlotA : kSlotB; }

} // namespace zorodod
