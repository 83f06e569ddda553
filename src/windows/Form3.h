// The instructions window: what to read first, shown modally.
#pragma once

#include <QDialog>
#include <QLabel>

#include "platform/Platform.h"

namespace zorodod {

class Form3 : public QDialog {
public:
    explicit Form3(Platform& platform, QWidget* parent = nullptr);
    QLabel* Label1;
    void Fill(); // composes the text and centres the window
    static QString InstructionsText();

private:
    Platform& platform_;
};

} // namespace zorodod
