/*
 * Decides a cut's plane from its name. After leading spaces and tabs are skipped, a first letter V
 * or E in either case means vertical. An empty or blank name is horizontal.
 */
#include "pattern/Plane.h"

namespace zorodod {

bool IsVerticalCutName(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    if (name.empty()) return false;
    char first = name.front();
    return first == 'V' || first == 'v' || first == 'E' || first == 'e';
}

} // namespace zorodod
