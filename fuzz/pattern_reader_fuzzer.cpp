// Any bytes given to the reader end as Loaded, Refused or Failed, never as a crash, a hang or a
// non-finite sample in a loaded slot.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/PatternReader.h"
#include "platform/CollectingPlatform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zorodod::PatternStore store;
    zorodod::CollectingPlatform platform;
    bool status = false;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto result = zorodod::LoadPatternBytes(store, platform, status, zorodod::kSlotA, bytes);
    if (result.outcome == zorodod::LoadOutcome::Loaded) {
        for (int c = 1; c <= 361; ++c)
            if (!std::isfinite(store.PatternSamples(0, c).Number())) std::abort();
    }
    return 0;
}
