#include "windows/Form2.h"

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

    Frame2 = new QGroupBox("Tipo", this);
    Frame2->setObjectName("Frame2");
    Frame2->setGeometry(Twips(120), Twips(120), Twips(1800), Twips(975));
    Option1 = new QRadioButton("&horizontal", Frame2);
    Option1->setObjectName("Option1");
    Option1->setGeometry(Twips(120), Twips(300), Twips(1560), Twips(255));
    Option2 = new QRadioButton("&vertical", Frame2);
    Option2->setObjectName("Option2");
    Option2->setGeometry(Twips(120), Twips(600), Twips(1560), Twips(255));
    for (QRadioButton* option : {Option1, Option2}) option->setAutoExclusive(false);

    auto label = [&](const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setGeometry(Twips(x), Twips(y), Twips(w), Twips(255));
        return l;
    };
    label("Ângulo", 120, 1200, 1000);
    Text4 = new QLineEdit(this);
    Text4->setObjectName("Text4");
    Text4->setGeometry(Twips(120), Twips(1440), Twips(1000), Twips(285));
    label("Valor", 1200, 1200, 1000);
    Text5 = new QLineEdit(this);
    Text5->setObjectName("Text5");
    Text5->setGeometry(Twips(1200), Twips(1440), Twips(1000), Twips(285));
    label("Unidade", 120, 1800, 1000);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->addItems({"E/Emax", "dB"});
    Combo1->setEditText("E/Emax");
    Combo1->setGeometry(Twips(120), Twips(2040), Twips(1200), Twips(315));
    Command4 = new QPushButton("&Confirma", this);
    Command4->setObjectName("Command4");
    Command4->setGeometry(Twips(1440), Twips(2040), Twips(1095), Twips(315));

    label("Ang  |  E/Emax  |  dB", 2760, 120, 2400);
    Text6 = new QPlainTextEdit(this);
    Text6->setObjectName("Text6");
    Text6->setGeometry(Twips(2760), Twips(360), Twips(3700), Twips(2880));
    Text6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text6->setReadOnly(true);

    Frame1 = new QGroupBox("Criar", this);
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Twips(120), Twips(2520), Twips(2400), Twips(735));
    Command1 = new QPushButton("&Identidade", Frame1);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Twips(240), Twips(300), Twips(1900), Twips(315));
    Command3 = new QPushButton("&OK", this);
    Command3->setObjectName("Command3");
    Command3->setGeometry(Twips(2760), Twips(3480), Twips(1095), Twips(375));
    Command2 = new QPushButton("&Cancelar", this);
    Command2->setObjectName("Command2");
    Command2->setGeometry(Twips(4080), Twips(3480), Twips(1095), Twips(375));

    auto run = [this](auto handler) {
        return [this, handler] {
            handler();
            Sync();
        };
    };
    connect(Option1, &QRadioButton::clicked, this, run([this] { state_->Option1_Click(); }));
    connect(Option2, &QRadioButton::clicked, this, run([this] { state_->Option2_Click(); }));
    connect(Text4, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (syncing_) return;
        state_->Text4_Change(t.toStdString());
        Sync();
    });
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (syncing_) return;
        state_->Text5_Change(t.toStdString());
        Sync();
    });
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!syncing_) state_->Combo1 = t.toStdString();
    });
    connect(Command4, &QPushButton::clicked, this, run([this] { state_->Command4_Click(); }));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, run([this] { state_->Command3_Click(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    state_->Form_Load();
    CentreOnScreen(*this, platform);
    Sync();
}

void Form2::Command1_Click() {
    if (!state_->Command1_Click()) return;
    if (Form1* identity = identityWindow_()) identity->ShowIdentityEntry();
}

void Form2::Sync() {
    syncing_ = true;
    const DiagramCreation& s = *state_;
    Option1->setChecked(s.Option1);
    Option2->setChecked(s.Option2);
    if (Text4->text().toStdString() != s.Text4) Text4->setText(QString::fromStdString(s.Text4));
    if (Text5->text().toStdString() != s.Text5) Text5->setText(QString::fromStdString(s.Text5));
    QString list = QString::fromStdString(s.Text6).replace("\r\n", "\n");
    if (Text6->toPlainText() != list) Text6->setPlainText(list);
    Command4->setEnabled(s.Command4Enabled);
    syncing_ = false;
}

} // namespace zorodod
