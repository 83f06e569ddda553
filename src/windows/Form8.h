// The EDX conversion window: which loaded pattern(s) to convert, the description, the gain and
// the elevation cuts.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

#include "files/EdxExport.h"

namespace zorodod {

class Form8 : public QWidget {
public:
    Form8(PatternStore& store, Platform& platform, QWidget* parent = nullptr);

    EdxConversion& State() { return *state_; }
    void Prepare(EdxPair pairState, const std::string& fileA, const std::string& fileB);

    QGroupBox *Frame1, *Frame2;
    std::array<QRadioButton*, 9> Option{};
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QPushButton *Command1, *Command2;
    void Sync();

protected:
    // Esc closes the window without saving, as it closes every dialog of the program.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<EdxConversion> state_;
    bool syncing_ = false;
};

} // namespace zorodod
