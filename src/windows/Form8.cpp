/*
 * Lays out the EDX conversion window and mirrors an EdxConversion state. Option buttons 1 to 3
 * choose slot A, slot B or the pair, buttons 4 to 8 choose the elevation cut, and two boxes take
 * the description and the gain. Each click calls the state and then Sync, which copies values,
 * visibility and enablement back into the controls. Prepare hands the state the loaded pair and
 * the file names, and Converter EDX runs the conversion.
 */
#include "windows/Form8.h"

#include <QKeyEvent>
#include <QLabel>

#include "qt/PainterSurface.h"
#include "windows/WindowSupport.h"

namespace zorodod {

Form8::Form8(PatternStore& store, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(std::make_unique<EdxConversion>(store, platform)) {
    setObjectName("Form8");
    setWindowTitle(" Converte para EDX");
    // Closing, whether by Cancelar or Escape, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(7800), Twips(4200));
    setFont(PainterSurface::ChartFont(8.25));

    Frame1 = Place(new QGroupBox("Seleção dos diagramas", this), "Frame1", 120, 120, 7560, 1455);
    QLineEdit** texts[] = {&Text1, &Text2, &Text3};
    // Slot rows are 360 twips apart, so rows 1 to 3 start at 300, 660 and 1020 twips.
    // Auto-exclusion is off, so checks come only from the state.
    for (int i = 1; i <= 3; ++i) {
        Option[i] = new QRadioButton(Frame1);
        Option[i]->setObjectName(QString("Option%1").arg(i));
        Option[i]->setGeometry(Twips(120), Twips(300 + 360 * (i - 1)), Twips(255), Twips(255));
        Option[i]->setAutoExclusive(false);
        QLineEdit* box = new QLineEdit(Frame1);
        box->setObjectName(QString("Text%1").arg(i));
        box->setGeometry(Twips(480), Twips(300 + 360 * (i - 1)), Twips(6960), Twips(285));
        box->setFrame(false);
        box->setReadOnly(true);
        *texts[i - 1] = box;
    }
    Frame2 = Place(new QGroupBox("Parâmetros", this), "Frame2", 120, 1680, 7560, 1815);
    auto label = [&](const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, Frame2);
        l->setGeometry(Twips(x), Twips(y), Twips(w), Twips(255));
    };
    label("Descrição", 120, 300, 1200);
    Text4 = Place(new QLineEdit(Frame2), "Text4", 1440, 300, 3000, 285);
    Text4->setMaxLength(kEdxDescriptionLength);
    label("Ganho em dBi  (formato  x.yz  ou  xy.z)", 120, 720, 4200);
    Text5 = Place(new QLineEdit(Frame2), "Text5", 4440, 720, 735, 285);
    Text5->setMaxLength(kEdxGainLength);
    label("Gerar corte de elevação em", 120, 1200, 2400);
    // Option 4 offers 0, and options 5 to 8 offer 45, 30, 10 and 5; each button's text is cuts[i -
    // 4].
    const char* cuts[] = {"0", "45", "30", "10", "5"};
    for (int i = 4; i <= 8; ++i) {
        Option[i] = new QRadioButton(cuts[i - 4], Frame2);
        Option[i]->setObjectName(QString("Option%1").arg(i));
        Option[i]->setAutoExclusive(false);
    }
    Option[4]->setGeometry(Twips(2520), Twips(1200), Twips(600), Twips(255));
    label("ou a cada", 3180, 1200, 900);
    // The four step choices sit 660 twips apart starting at 4080, between "ou a cada" and "graus".
    // Option 8 ends at 6700, before the label at 6780.
    for (int i = 5; i <= 8; ++i)
        Option[i]->setGeometry(Twips(4080 + 660 * (i - 5)), Twips(1200), Twips(640), Twips(255));
    label("graus", 6780, 1200, 600);

    Command1 = Place(new QPushButton("Converter &EDX", this), "Command1", 3600, 3660, 1815, 375);
    Command2 = Place(new QPushButton("&Cancelar", this), "Command2", 5640, 3660, 1455, 375);

    for (int i = 1; i <= 8; ++i)
        OnChoose(
            Option[i], [this, i] { return state_->Options[i].value; },
            [this, i] {
                // SelectCut receives the option number, 4 to 8, not the angle text.
                switch (i) {
                case 1: state_->ChooseSlotA(); break;
                case 2: state_->ChooseSlotB(); break;
                case 3: state_->ChoosePair(); break;
                default: state_->SelectCut(i); break;
                }
                Sync();
            });
    // The description and gain go into the state without a Sync; only the option clicks, Convert
    // and Prepare resync the controls.
    BindText(Text4, syncing_, [this](const std::string& text) { state_->Description = text; });
    BindText(Text5, syncing_, [this](const std::string& text) { state_->GainText = text; });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Sync follows so the controls show the state as Convert left it.
        state_->Convert();
        Sync();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
    CentreOnScreen(*this, platform);
    Sync();
}

// Called with the loaded pair and the slots' file names; Sync then shows which choices that pair
// allows.
void Form8::Prepare(EdxPair pairState, const std::string& fileA, const std::string& fileB) {
    state_->Prepare(pairState, fileA, fileB);
    Sync();
}

void Form8::Sync() {
    // syncing_ is true only while the controls are being written, and BindText is handed it.
    syncing_ = true;
    const EdxConversion& s = *state_;
    for (int i = 1; i <= 8; ++i) {
        Option[i]->setChecked(s.Options[i].value);
        Option[i]->setVisible(s.Options[i].visible);
        Option[i]->setEnabled(s.Options[i].enabled);
    }
    Text1->setText(QString::fromStdString(s.SlotAFileText));
    Text2->setText(QString::fromStdString(s.SlotBFileText));
    Text3->setText(QString::fromStdString(s.PairText));
    Text1->setVisible(s.SlotAFileVisible);
    Text2->setVisible(s.SlotBFileVisible);
    Text3->setVisible(s.PairTextVisible);
    // A slot that cannot be converted alone looks so, its name too.
    Text1->setEnabled(s.Options[1].enabled);
    Text2->setEnabled(s.Options[2].enabled);
    Command1->setEnabled(s.ConvertEnabled);
    syncing_ = false;
}

void Form8::keyPressEvent(QKeyEvent* event) {
    // Escape with no modifier closes the window like Cancelar; every other key goes to QWidget's
    // default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) close();
    else QWidget::keyPressEvent(event);
}

} // namespace zorodod
