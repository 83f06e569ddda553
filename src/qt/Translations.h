// Qt's own words (the buttons of message boxes, the file and print dialogs) in Portuguese.
#pragma once

class QCoreApplication;

namespace zorodod {

// Loads Qt's Brazilian Portuguese translation (Debian's qt6-translations-l10n) into the running
// application; false when it is not installed, and Qt then speaks English.
bool InstallPortugueseTranslation();

} // namespace zorodod
