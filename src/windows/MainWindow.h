// The program's main window, by what it is, for those outside the windows.
#pragma once

#include "windows/Form4.h"

namespace zorodod {

using MainWindow = Form4;

} // namespace zorodod
