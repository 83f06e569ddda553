// How the program looks and speaks, set once when the application starts: Qt's own words in
// Portuguese and the face the windows were laid out for.
#pragma once

namespace zorodod {

// Loads Qt's Brazilian Portuguese translation (Debian's qt6-translations-l10n) into the running
// application; false when it is not installed, and Qt then speaks English.
bool InstallPortugueseTranslation();

// The windows' geometry was laid out, in twips, for an 8 pt sans-serif face of narrow metrics:
// Liberation Sans (Arial's metrics) at 8 pt keeps every label, box and button within its width.
void InstallProgramFont();

} // namespace zorodod
