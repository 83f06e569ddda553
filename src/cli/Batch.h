// The conversion of many files, one after another on each of the machine's cores. Each worker has
// its own pattern store; what a file's conversion says is kept with the file and given back in the
// files' order, so the output of a batch is the same however the work was shared.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "store/PatternStore.h"

namespace zorodod {

struct BatchResult {
    bool ok = false;
    std::string messages; // what the conversion wrote to its message stream
};

// Calls `convert(index, store, messages)` for every index below `count`; `store` is the worker's,
// for the conversion to empty and reuse. Returns the results in index order.
std::vector<BatchResult> RunBatch(std::size_t count,
                                  const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert);

} // namespace zorodod
