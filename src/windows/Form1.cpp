/*
 * A dialog with nine identity fields, laid out from the kFields table, and a level table for one
 * pattern slot. ShowSlot fills the fields from the store, builds the table and uses the full
 * width. ShowIdentityEntry narrows the window so only the fields show. OK gathers the fields 1..9
 * through FieldText, hands them to StoreIdentity and closes the dialog, which deletes it. A
 * field's number indexes kFields and Box alike.
 */
#include "windows/Form1.h"

#include "files/DiagramCreation.h"
#include "qt/PainterSurface.h"
#include "windows/WindowSupport.h"

namespace zorodod {

namespace {

// Geometry of a box and its label, in the units Twips takes; maxLength is the typing limit, and
// multiLine picks LimitedText over QLineEdit.
struct FieldPlace {
    int x, y, w, h, maxLength;
    bool multiLine;
    const char* label;
    const char* labelName;
    int labelX, labelY, labelWidth;
};

// Entry 0 is empty so that a field's number is its index here and in Box, and in the names
// Text1..Text9.
const FieldPlace kFields[10] = {
    {},
    {1080, 120, 2055, 285, 27, false, "&Antena", "Label8", 120, 120, 855},
    {1080, 600, 2055, 285, 27, false, "&Diagrama", "Label4", 120, 600, 855},
    {1080, 1080, 2055, 285, 27, false, "&Frequência", "Label5", 120, 1080, 855},
    {1080, 1560, 2055, 285, 27, false, "&Polarização", "Label6", 120, 1560, 855},
    {1080, 2040, 2055, 285, 27, false, "&Montagem", "Label9", 120, 2040, 855},
    {1080, 2520, 2055, 285, 27, false, "&NS / ID #", "Label7", 120, 2520, 855},
    {3600, 840, 2535, 615, 80, true, "Configuração de &sistema", "Label10", 3600, 600, 2535},
    {4200, 120, 1935, 285, 27, false, "&Modelo #", "Label2", 3360, 120, 735},
    {3600, 1800, 2535, 615, 80, true, "&Informação adicional", "Label3", 3600, 1560, 2535},
};

// A multi-line box with a typing limit: typing beyond it is undone. Text the program puts in is
// shown whole; while it is longer than the limit, typing can shorten it but never lengthen it.
class LimitedText : public QPlainTextEdit {
public:
    LimitedText(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            QString text = toPlainText();
            // Typing is accepted while within the limit or when it does not lengthen the text.
            // With limit 80 and 100 characters set by the program, a deletion leaving 99 stays,
            // but a keystroke making 101 is undone.
            if (!typing_ || text.size() <= limit_ || text.size() <= before_.size()) {
                before_ = text;
                return;
            }
            // The blocker keeps the restore from running this handler again, and the cursor goes
            // to the end of the restored text.
            QSignalBlocker block(this);
            setPlainText(before_);
            moveCursor(QTextCursor::End);
        });
    }
    void SetByProgram(const QString& text) {
        // With typing_ off, the handler accepts the program's text and records it in before_ as
        // the base for later checks.
        typing_ = false;
        setPlainText(text);
        typing_ = true;
    }

private:
    int limit_;
    bool typing_ = true;
    QString before_;
};

// The level table is wide enough for its widest row ("100   0.06    -25.0") beside its scroll bar:
// the window grows to the right for it.
constexpr int kTableWidth = 2535;
// The table starts at 6600 and is 2535 wide, plus a 120 margin: 9255 in all.
constexpr int kWindowWidth = 6600 + kTableWidth + 120;

} // namespace

QString IdentityLabel(int field) { return kFields[field].label; }
int IdentityLimit(int field) { return kFields[field].maxLength; }

Form1::Form1(PatternStore& store, Platform& platform, QWidget* parent)
    : QDialog(parent), store_(store), platform_(platform) {
    setObjectName("Form1");
    setAttribute(Qt::WA_DeleteOnClose); // "&OK" and the close box unload it: a fresh window next time
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips(kWindowWidth), Twips(2880));
    setFont(PainterSurface::ChartFont(8.25)); // the narrow face keeps the labels within their widths
    for (int f = 1; f <= 9; ++f) {
        const FieldPlace& p = kFields[f];
        auto* label = new QLabel(p.label, this);
        label->setObjectName(p.labelName);
        label->setGeometry(Twips(p.labelX), Twips(p.labelY), Twips(p.labelWidth), Twips(255));
        label->setStyleSheet("color: rgb(0,0,255);");
        if (p.multiLine) {
            label->setAlignment(Qt::AlignCenter);
            auto* box = new LimitedText(p.maxLength, this);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            Box[f] = box;
        } else {
            auto* box = new QLineEdit(this);
            // Single-line boxes get their limit through LimitTyping rather than through
            // LimitedText.
            LimitTyping(box, p.maxLength);
            Box[f] = box;
        }
        Box[f]->setObjectName(QString("Text%1").arg(f));
        Box[f]->setGeometry(Twips(p.x), Twips(p.y), Twips(p.w), Twips(p.h));
        // The buddy makes the label's & shortcut move focus to its box.
        label->setBuddy(Box[f]);
    }
    Label1 = Place(new QLabel("Ang  |  E/Emax  |  dB", this), "Label1", 6600, 120, kTableWidth, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("color: rgb(0,0,255);");
    // The table and its heading stay hidden until ShowSlot.
    Label1->hide();
    Text10 = Place(new QPlainTextEdit(this), "Text10", 6600, 360, kTableWidth, 2415);
    Text10->setFont(FixedPitchFont(8.25)); // the level columns line up
    Text10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text10->setLineWrapMode(QPlainTextEdit::NoWrap);
    Command1 = Place(new QPushButton("&OK", this), "Command1", 4320, 2520, 1095, 255);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    CentreOnScreen(*this, platform_);
}

QString Form1::FieldText(int field) const {
    // Any box that is not a QLineEdit was created as a LimitedText.
    if (auto* line = dynamic_cast<QLineEdit*>(Box[field])) return line->text();
    return static_cast<QPlainTextEdit*>(Box[field])->toPlainText();
}

void Form1::SetFieldText(int field, const QString& text) {
    if (auto* line = dynamic_cast<QLineEdit*>(Box[field])) {
        line->setText(text);
    } else {
        // SetByProgram shows stored text whole even when it is longer than the typing limit.
        static_cast<LimitedText*>(Box[field])->SetByProgram(text);
    }
}

void Form1::ShowSlot(int row, const std::string& fileName) {
    setWindowTitle(QString::fromStdString((row == kSlotA ? " DiagA= " : " DiagB= ") + fileName));
    // This restores the full width in case ShowIdentityEntry narrowed the window.
    setFixedSize(Twips(kWindowWidth), Twips(2880));
    Label1->show();
    Text10->show();
    Text10->clear();
    for (int f = 1; f <= 9; ++f) SetFieldText(f, QString::fromStdString(store_.IdentityFields(row, f)));
    QString table = QString::fromStdString(BuildLevelTable(store_, platform_, row));
    // The table's CR LF row ends become "\n" before display.
    Text10->setPlainText(table.replace("\r\n", "\n"));
    show();
    raise();
}

void Form1::ShowIdentityEntry() {
    setWindowTitle("Identidade do Diagrama");
    Text10->hide();
    Label1->hide();
    // 6390 is less than 6600, where the table column starts, so the table falls outside the
    // window; the fields keep their text.
    setFixedSize(Twips(6390), Twips(2880));
    show();
    raise();
}

void Form1::Command1_Click() {
    std::vector<std::string> texts;
    // The texts go in field order 1..9; close() then deletes the window because of
    // WA_DeleteOnClose.
    for (int f = 1; f <= 9; ++f) texts.push_back(FieldText(f).toStdString());
    StoreIdentity(store_, platform_, texts);
    close();
}

} // namespace zorodod
