// The creation window: a pattern typed point by point, identified and saved as a point file.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "files/DiagramCreation.h"
#include "windows/Form1.h"

namespace zorodod {

class Form2 : public QWidget {
public:
    // `identityWindow` gives the program's one "Especificação" window, loaded on demand.
    Form2(PatternStore& store, Platform& platform, std::function<Form1*()> identityWindow, QWidget* parent = nullptr);

    DiagramCreation& State() { return *state_; }
    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option1, *Option2;
    QLineEdit *Text4, *Text5;
    QComboBox* Combo1;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QPlainTextEdit* Text6;

    void Command1_Click();
    void Command2_Click() { close(); }
    void Sync();

protected:
    // Esc closes the window without saving, as it closes every dialog of the program.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<DiagramCreation> state_;
    std::function<Form1*()> identityWindow_;
    bool syncing_ = false;
};

} // namespace zorodod
