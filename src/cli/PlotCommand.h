// "zorodod plot": the display window's chart rendered headless to PNG, SVG or PDF.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorodod {

int PlotCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace zorodod
