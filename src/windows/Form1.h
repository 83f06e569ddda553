// The "Especificação" window: the nine identification fields of a pattern and, for a loaded slot,
// its level table. Its "&OK" stores the filled boxes as the identification of the pattern under
// creation (row 2); it never changes a loaded slot.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// The label and typing limit of identification field 1..9, as the identification boxes show them.
QString IdentityLabel(int field);
int IdentityLimit(int field);

class Form1 : public QDialog {
public:
    Form1(PatternStore& store, Platform& platform, QWidget* parent = nullptr);

    std::array<QWidget*, 10> Box{}; // Box[1..9]: the field boxes (QLineEdit or QPlainTextEdit)
    QPlainTextEdit* Text10;
    QLabel* Label1;
    QPushButton* Command1;

    // "&Especificação" > "Diag &A"/"Diag &B": caption, fields and level table of the slot.
    void ShowSlot(int row, const std::string& fileName);
    // "&Identidade" of the creation window: the boxes only, narrower.
    void ShowIdentityEntry();
    QString FieldText(int field) const;
    void SetFieldText(int field, const QString& text);
    void Command1_Click();

private:
    PatternStore& store_;
    Platform& platform_;
};

} // namespace zorodod
