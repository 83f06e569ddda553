/*
 * Builds the creation window as a view of one DiagramCreation. Each control hands what the user
 * did to that state, and Sync then copies the state back into the controls it shows. The syncing_
 * flag is set while Sync writes, so Combo1's handler ignores those writes; the flag is also handed
 * to BindText for the two text boxes. The state is loaded before the first Sync. The identity
 * boxes belong to a separate window, which is fetched through the identityWindow_ callback only
 * when Identidade is pressed.
 */
#include "windows/Form2.h"

#include <QKeyEvent>
#include <QLabel>

#include "windows/WindowSupport.h"

namespace zorodod {

Form2::Form2(PatternStore& store, Platform& platform, std::function<Form1*()> identityWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(std::make_unique<DiagramCreation>(store, platform)),
      identityWindow_(std::move(identityWindow)) {
    setObjectName("Form2");
    setWindowTitle(" Cria Diagrama");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(6600), Twips(4200));

    Frame2 = Place(new QGroupBox("Tipo", this), "Frame2", 120, 120, 1800, 975);
    Option1 = Place(new QRadioButton("&horizontal", Frame2), "Option1", 120, 300, 1560, 255);
    Option2 = Place(new QRadioButton("&vertical", Frame2), "Option2", 120, 600, 1560, 255);
    // Not auto-exclusive, so Qt does not switch the pair by itself. Which option is checked comes
    // only from HorizontalChosen and VerticalChosen, written by Sync after the chosen command has
    // run.
    for (QRadioButton* option : {Option1, Option2}) option->setAutoExclusive(false);

    auto label = [&](const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setGeometry(Twips(x), Twips(y), Twips(w), Twips(255));
        return l;
    };
    label("Ângulo", 120, 1200, 1000);
    Text4 = Place(new QLineEdit(this), "Text4", 120, 1440, 1000, 285);
    label("Valor", 1200, 1200, 1000);
    Text5 = Place(new QLineEdit(this), "Text5", 1200, 1440, 1000, 285);
    label("Unidade", 120, 1800, 1000);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->addItems({"E/Emax", "dB"});
    Combo1->setEditText("E/Emax");
    Combo1->setGeometry(Twips(120), Twips(2040), Twips(1200), Twips(315));
    Command4 = Place(new QPushButton("&Confirma", this), "Command4", 1440, 2040, 1095, 315);

    label("Ang  |  E/Emax  |  dB", 2760, 120, 2400);
    Text6 = Place(new QPlainTextEdit(this), "Text6", 2760, 360, 3700, 2880);
    Text6->setFont(FixedPitchFont(8.25)); // the level columns line up
    Text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text6->setReadOnly(true);

    Frame1 = Place(new QGroupBox("Criar", this), "Frame1", 120, 2520, 2400, 735);
    Command1 = Place(new QPushButton("&Identidade", Frame1), "Command1", 240, 300, 1900, 315);
    Command3 = Place(new QPushButton("&OK", this), "Command3", 2760, 3480, 1095, 375);
    Command2 = Place(new QPushButton("&Cancelar", this), "Command2", 4080, 3480, 1095, 375);

    // Wraps a state command so the controls are synced right after it runs. The options, Confirma
    // and OK all go through it.
    auto run = [this](auto handler) {
        return [this, handler] {
            handler();
            Sync();
        };
    };
    OnChoose(
        Option1, [this] { return state_->HorizontalChosen; }, run([this] { state_->ChooseHorizontal(); }));
    OnChoose(
        Option2, [this] { return state_->VerticalChosen; }, run([this] { state_->ChooseVertical(); }));
    BindText(Text4, syncing_, [this](const std::string& text) {
        state_->TypeAngle(text);
        Sync();
    });
    BindText(Text5, syncing_, [this](const std::string& text) {
        state_->TypeLevel(text);
        Sync();
    });
    // Sync never writes Combo1, so no Sync follows a unit change. A change arriving while syncing_
    // is set is not stored.
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!syncing_) state_->LevelUnit = t.toStdString();
    });
    connect(Command4, &QPushButton::clicked, this, run([this] { state_->EnterPoint(); }));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, run([this] { state_->Save(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Load must run before the first Sync so that the controls start from the stored state.
    state_->Load();
    CentreOnScreen(*this, platform);
    Sync();
}

// Nothing opens unless the state agrees the pattern can be identified. Even then, nothing opens if
// the callback yields no window.
void Form2::Command1_Click() {
    if (!state_->CheckIdentifiable()) return;
    if (Form1* identity = identityWindow_()) identity->ShowIdentityEntry();
}

void Form2::Sync() {
    syncing_ = true;
    const DiagramCreation& s = *state_;
    Option1->setChecked(s.HorizontalChosen);
    Option2->setChecked(s.VerticalChosen);
    // A box is written only when its text differs from the state. A box whose typed text the state
    // already holds is left alone, so its cursor does not move.
    if (Text4->text().toStdString() != s.AngleText) Text4->setText(QString::fromStdString(s.AngleText));
    if (Text5->text().toStdString() != s.LevelText) Text5->setText(QString::fromStdString(s.LevelText));
    // ListText uses CRLF line ends. They are turned into \n so the comparison with toPlainText can
    // match, and an unchanged list is not rewritten.
    QString list = QString::fromStdString(s.ListText()).replace("\r\n", "\n");
    if (Text6->toPlainText() != list) Text6->setPlainText(list);
    // Confirma is usable only when the state says a point can be entered.
    Command4->setEnabled(s.EnterEnabled);
    syncing_ = false;
}

void Form2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) close();
    else QWidget::keyPressEvent(event);
}

} // namespace zorodod
