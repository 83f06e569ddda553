// The commands that render charts and sheets headless: "zorodod plot" (the display window's chart
// to PNG, SVG or PDF) and "zorodod print" (the printed sheets to PDF, through the printer path).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorodod {

int PlotCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int PrintCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace zorodod
