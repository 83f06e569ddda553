// The plane of a cut as a file names it, decided one way for every reader and command.
#pragma once

#include <string_view>

namespace zorodod {

// A cut named "V", "VERTICAL", "EL" or "ELEVATION" (any case, blanks around it; the first letter
// decides) is vertical; "H", "HORIZONTAL", "AZ", "AZIMUTH" and anything else is horizontal.
bool IsVerticalCutName(std::string_view name);

} // namespace zorodod
