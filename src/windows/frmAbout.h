// The About window: what Zorodod is, its version, and how to reach the project.
#pragma once

#include <QDialog>
#include <QLabel>

#include "platform/Platform.h"

namespace zorodod {

class frmAbout : public QDialog {
public:
    explicit frmAbout(Platform& platform, QWidget* parent = nullptr);
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QLabel* lblContact;
};

} // namespace zorodod
