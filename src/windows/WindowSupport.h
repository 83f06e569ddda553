// What every window of the program shares: twips geometry, centring, and the folders it knows.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "display/ChartFrame.h"
#include "graphics/DrawingSurface.h"
#include "platform/Platform.h"
#include "text/Version.h"

namespace zorodod {

// Window geometry is given in twips, 15 to a pixel.
constexpr int Twips(int twips) { return twips / 15; }

// The face of the level lists, whose columns line up with blanks: fixed pitch, at `points`.
QFont FixedPitchFont(double points);

// Names a control as the program names it and puts it at a place given in twips.
template <typename Widget> Widget* Place(Widget* widget, const char* name, int x, int y, int width, int height) {
    widget->setObjectName(name);
    widget->setGeometry(Twips(x), Twips(y), Twips(width), Twips(height));
    return widget;
}

// Hands every change of a box's text to `changed`, unless the window is copying its state into the
// controls (`syncing`), which would otherwise echo the program's own text back as typing.
void BindText(QLineEdit* box, const bool& syncing, std::function<void(const std::string&)> changed);

// Typing in the box stops at `limit` characters. Text the program puts in is shown whole; while it
// is longer than the limit, typing can shorten it but never lengthen it again.
void LimitTyping(QLineEdit* box, int limit);

// A click on an option button runs `choose`, unless the option is already chosen (`chosen`): then
// the click only leaves the button checked (Qt's non-exclusive buttons uncheck on a second click).
// Choosing is what acts; a click on the chosen option does nothing.
void OnChoose(QAbstractButton* button, std::function<bool()> chosen, std::function<void()> choose);

// top = (screen height - window height) / 2, left = (screen width - window width) / 2.
void CentreOnScreen(QWidget& window, Platform& platform);
// No button of the window is pressed by Enter: Enter in a field does nothing there.
void NoDefaultButton(QWidget& window);

// The date of the version shown in the instructions and the About window.

inline constexpr const char* kVersionDate = "07/2007";

// The folder of the bundled example patterns and the two companion text files.
QString ExamplesFolder();

// A square picture `pixels` wide of a polar chart drawn by `draw` in the screen frame, scaled so
// that the chart and its angle labels fill it (the previews of the import, analysis and composition
// windows).
QPixmap PolarPicture(int pixels, double pixelRatio,
                     const std::function<void(DrawingSurface&, const ChartFrame&)>& draw);

// Companion text files, beside the examples.
inline constexpr const char* kFunctionsFile = "Zorodod_funcoes.txt";
inline constexpr const char* kConventionsFile = "Zorodod_convencoes.txt";

} // namespace zorodod
