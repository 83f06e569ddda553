// The client ("ID Cliente", Form6) and project ("ID Projeto", Form9) identification dialogs: the
// block printed under a diagram or table besides the pattern's own identification.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "display/DisplayState.h"
#include "platform/Platform.h"

namespace zorodod {

class LegendDialog : public QDialog {
public:
    std::vector<QLineEdit*> Text; // Text1.. in order
    std::vector<QLabel*> Label;
    QPushButton* Command1;
    void Command1_Click();
    // Called after "&OK" stored the fields, so the display window shows its new menu states.
    std::function<void()> OnStored;

protected:
    struct Field {
        const char* label;
        int labelX, labelY, labelWidth;
        int x, y, width; // the length of each box is the core's
    };
    LegendDialog(DisplayState& display, Platform& platform, bool client, const char* name, const QString& caption,
                 int widthTwips, int heightTwips, const std::vector<Field>& fields, QRect okTwips, QWidget* display5);

private:
    DisplayState& display_;
    bool client_;
};

class Form6 : public LegendDialog {
public:
    Form6(DisplayState& display, Platform& platform, QWidget* displayWindow);
};

class Form9 : public LegendDialog {
public:
    Form9(DisplayState& display, Platform& platform, QWidget* displayWindow);
};

} // namespace zorodod
