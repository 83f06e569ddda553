#include "cli/Batch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <thread>

namespace zorodod {

std::vector<BatchResult> RunBatch(std::size_t count,
                                  const std::function<bool(std::size_t, PatternStore&, std::ostream&)>& convert) {
    std::vector<BatchResult> results(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        auto store = std::make_unique<PatternStore>();
        for (std::size_t i = next++; i < count; i = next++) {
            std::ostringstream messages;
            results[i].ok = convert(i, *store, messages);
            results[i].messages = messages.str();
        }
    };
    // A worker a core, none idle: small batches stay on the calling thread.
    std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    workers = std::min(workers, count / 16 + 1);
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
    for (auto& thread : threads) thread.join();
    return results;
}

} // namespace zorodod
