/*
 * Builds the client and project identification dialogs from one base class. LegendDialog lays out
 * a grey right-aligned label and a box for each Field, fills each box from the store's legend
 * fields, and places an OK button. Form6 and Form9 pass only their caption, their sizes in twips
 * and their field table. Client boxes read LegendFields from index 0 and project boxes from index
 * 4. On OK the boxes' texts go back in box order through DisplayState::StoreLegend, OnStored runs
 * if it is set, and the dialog closes.
 */
#include "windows/LegendDialogs.h"

#include "windows/WindowSupport.h"

namespace zorodod {

LegendDialog::LegendDialog(DisplayState& display, Platform& platform, bool client, const char* name,
                           const QString& caption, int widthTwips, int heightTwips, const std::vector<Field>& fields,
                           QRect okTwips, QWidget* displayWindow)
    : QDialog(displayWindow), display_(display), client_(client) {
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the dialog, and the boxes are filled only here in the constructor, from the
    // store as it is at that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips(widthTwips), Twips(heightTwips));
    setStyleSheet(client ? "QDialog { background: white; }" : "");
    QFont bold = font();
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    const PatternStore& store = display.Store();
    // Box i shows LegendFields[first + i], so Form9's fifth box (CREA, i = 4) reads index 8.
    std::size_t first = client ? 0 : 4;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        auto* label = new QLabel(f.label, this);
        label->setObjectName(QString("Label%1").arg(i + 1));
        // The label strip ends before its box, and the right alignment puts the text against the
        // box. For Form6's CLIENTE, the label spans 0 to 975 twips (0 to 65 pixels) and the box
        // starts at 1080 twips (72 pixels).
        label->setGeometry(Twips(f.labelX), Twips(f.labelY), Twips(f.labelWidth), Twips(255));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(bold);
        label->setStyleSheet("color: rgb(128,128,128); background: transparent;");
        Label.push_back(label);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text%1").arg(i + 1));
        box->setGeometry(Twips(f.x), Twips(f.y), Twips(f.width), Twips(285));
        box->setStyleSheet("background: white; color: black;");
        // The stored text is shown whole; the limit stops typing only.
        box->setText(QString::fromStdString(store.LegendFields[first + i]));
        // Lengths are matched to boxes by position: box i takes the i-th entry of the client or
        // project list.
        LimitTyping(box, (client ? ClientFieldLengths() : ProjectFieldLengths()).at(i));
        Text.push_back(box);
    }
    Command1 = new QPushButton("&OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Twips(okTwips.x()), Twips(okTwips.y()), Twips(okTwips.width()), Twips(okTwips.height()));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // At the lower left corner of the display window's centred position.
    ScreenSize screen = platform.Screen();
    QSize displaySize = displayWindow ? displayWindow->frameGeometry().size() : QSize(0, 0);
    // The dialog's left edge is the display window's centred left edge, and its bottom meets that
    // window's bottom. With a 1024x768 screen and an 800x600 window, x = 112 and y = 84 + 600 - h.
    // Without a display window the size is zero, so the dialog's bottom sits at the screen's
    // vertical centre.
    move((screen.width - displaySize.width()) / 2,
         (screen.height - displaySize.height()) / 2 + displaySize.height() - frameGeometry().height());
}

// Texts are gathered in box order, which is the order the constructor read them from the store, so
// StoreLegend gets each one back at its own index.
void LegendDialog::Command1_Click() {
    std::vector<std::string> texts;
    for (QLineEdit* box : Text) texts.push_back(box->text().toStdString());
    display_.StoreLegend(client_, texts);
    // Runs before close(), while the dialog still exists.
    if (OnStored) OnStored();
    close();
}

// Four client fields at a 360-twip (24-pixel) row pitch, with OK at the lower right beside the
// shorter DATA box, which ends at 2055 twips.
Form6::Form6(DisplayState& display, Platform& platform, QWidget* displayWindow)
    : LegendDialog(display, platform, true, "Form6", "ID Cliente", 3075, 1545,
                   {{"CLIENTE :", 0, 120, 975, 1080, 120, 1815},
                    {" LOCAL :", 120, 480, 855, 1080, 480, 1815},
                    {"REF. :", 120, 840, 855, 1080, 840, 1815},
                    {"DATA :", 240, 1200, 735, 1080, 1200, 975}},
                   QRect(2160, 1200, 735, 255), displayWindow) {}

// Five project fields in two columns: three on the left with boxes at x 1200 or 1680, and DATA and
// CREA on the right from 4800. Their order here is the order of LegendFields 4 to 8.
Form9::Form9(DisplayState& display, Platform& platform, QWidget* displayWindow)
    : LegendDialog(display, platform, false, "Form9", "ID Projeto", 6735, 1350,
                   {{"ESTAÇÃO :", 120, 120, 1020, 1200, 120, 3375},
                    {"EMPRESA :", 120, 480, 1020, 1200, 480, 3375},
                    {"ENG. PROJETO :", 0, 960, 1620, 1680, 960, 3375},
                    {"DATA :", 4800, 120, 660, 5520, 120, 1095},
                    {"CREA :", 4800, 480, 660, 5520, 480, 1095}},
                   QRect(5640, 960, 855, 255), displayWindow) {}

} // namespace zorodod
