// Opening a pattern file into a slot, as the open commands of the main window and the command
// line do, and the pair of loaded files that the EDX conversion can combine.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

enum class OpenOutcome { Cancelled, Loaded, Refused, Failed };

// Reads `path` into `row`. Loaded: the slot's state is "OK".
// Refused: the reader said why. Failed: the "#0" message was shown and the slot is empty, its state
// "" and its samples cleared.
// An empty path reads nothing (Cancelled).
OpenOutcome OpenPatternIntoSlot(PatternStore& store, Platform& platform, int row, const std::string& path);
// The same for a file whose bytes were read already.
OpenOutcome OpenPatternBytesIntoSlot(PatternStore& store, Platform& platform, int row, std::string_view bytes);

// The kind of pattern a file name says it holds: its last three characters in lower case ("hor",
// "ver", "pat" for "Painel.PAT"). The pair table, the display window's pair rule and the
// directivity all read a slot's file through this one rule.
std::string PairExtension(const std::string& fileName);
// The kind of pattern a slot holds: what its loading set (a maker's cut: "hor" or "ver"), else what
// its file's name says. Every rule that tells a slot's plane asks this.
std::string SlotExtension(const PatternStore& store, int row, const std::string& fileName);

// The pair from the extensions of slot A and slot B (" " for an empty slot). A pair outside the
// table (another extension) offers no conversion.
EdxPair PairStateFor(const std::string& extA, const std::string& extB);

// The pair state of the loaded slots, as opening the "&Ferramentas" menu computes it.
EdxPair ComputePairState(const PatternStore& store, const std::string& fileA, const std::string& fileB);

// True when the pair is one the EDX conversion accepts.
bool PairAllowsEdx(EdxPair pair);

} // namespace zorodod
