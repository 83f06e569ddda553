// The program carries its own C++ library and each module uses the system's, with Qt: two C++
// runtimes in one process. Objects cross between them as plain memory (strings, functions), but an
// exception never does, since each runtime keeps its own count of the exceptions in flight. The
// program's drawing callbacks are caught on the program's side and thrown again once the module has
// returned; a module's entry points end their own exceptions with the program's message and exit code.
#pragma once

#include <exception>
#include <functional>
#include <iostream>
#include <new>
#include <string>

#include "cli/ChartRenderer.h"

namespace zorodod {

// `draw` as a callback the module may run: what it throws is kept in `failure` (the first only) and
// the callback returns an empty result in its place.
template <typename Result, typename Surface>
std::function<Result(Surface&)> Fenced(const std::function<Result(Surface&)>& draw, std::exception_ptr& failure) {
    return [&draw, &failure](Surface& surface) -> Result {
        try {
            return draw(surface);
        } catch (...) {
            if (!failure) failure = std::current_exception();
            return Result();
        }
    };
}

// The exit code of `run`, or 1 with the program's message when it throws: nothing unexpected leaves
// as an exception (an abort and a core dump).
template <typename Run> int ExitCodeOf(Run&& run) noexcept {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        std::cerr << "zorodod: memória insuficiente\n";
    } catch (const std::exception& e) {
        std::cerr << "zorodod: erro inesperado: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "zorodod: erro inesperado\n";
    }
    return 1;
}

// `run`'s result, or `failed` when it throws, with the message of `ExitCodeOf`.
template <typename Result, typename Run> Result OrOnFailure(Result failed, Run&& run) noexcept {
    Result result = failed;
    if (ExitCodeOf([&] {
            result = run();
            return 0;
        }) != 0)
        return failed;
    return result;
}

// A module's renderer as the program is handed it: what the module throws ends in the module, as an
// empty result (a failure) with the message.
class FencedRenderer : public ChartRenderer {
public:
    explicit FencedRenderer(ChartRenderer& inner) : inner_(inner) {}
    std::string Chart(const std::function<void(DrawingSurface&)>& draw, ChartFileFormat format, int zoom) override {
        return OrOnFailure(std::string(), [&] { return inner_.Chart(draw, format, zoom); });
    }
    bool Threaded(ChartFileFormat format) override {
        return OrOnFailure(false, [&] { return inner_.Threaded(format); });
    }
    std::string Sheet(const std::function<bool(PrintDocument&)>& draw) override {
        return OrOnFailure(std::string(), [&] { return inner_.Sheet(draw); });
    }

private:
    ChartRenderer& inner_;
};

} // namespace zorodod
