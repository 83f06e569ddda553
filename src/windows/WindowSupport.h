// What every window of the program shares: twips geometry, centring, and the folders it knows.
#pragma once

#include <QAction>
#include <QString>
#include <QWidget>

#include "platform/Platform.h"
#include "text/Version.h"

namespace zorodod {

// Window geometry is given in twips, 15 to a pixel.
constexpr int Twips(int twips) { return twips / 15; }

// top = (screen height - window height) / 2, left = (screen width - window width) / 2.
void CentreOnScreen(QWidget& window, Platform& platform);

// The date of the version shown in the instructions and the About window.

inline constexpr const char* kVersionDate = "07/2007";

// The folder of the bundled example patterns and the two companion text files.
QString ExamplesFolder();

// Companion text files, beside the examples.
inline constexpr const char* kFunctionsFile = "Zorodod_funcoes.txt";
inline constexpr const char* kConventionsFile = "Zorodod_convencoes.txt";

} // namespace zorodod
