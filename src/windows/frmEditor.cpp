/*
 * Runs a plain text editor: the Arquivo menu does new, open, save-as and quit, and the Edita menu
 * does cut, copy and paste through the platform's clipboard. Files are read and written as
 * TextDocument. document_ keeps the encoding and line ends of the last file opened or saved, and a
 * save reuses those with the box's current text. Edit commands reach mnuEdita_Click from the menu,
 * from a context menu built of the same actions, and from eventFilter's key handling.
 * mnuEditaMenu_Click sets which commands are enabled before either menu shows.
 */
#include "windows/frmEditor.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QTextDocumentFragment>
#include <filesystem>

#include "platform/ConfirmAndSave.h"
#include "windows/WindowSupport.h"

namespace zorodod {

frmEditor::frmEditor(PatternStore& store, Platform& platform, QWidget* parent)
    : QMainWindow(parent), store_(store), platform_(platform) {
    setObjectName("frmEditor");
    setAttribute(Qt::WA_DeleteOnClose); // "&Sai" and the close box unload it
    setWindowTitle(" Editor de Texto: sem título");
    resize(640, 480);

    mnuArquivoMenu = menuBar()->addMenu("&Arquivo");
    mnuArquivoMenu->setObjectName("mnuArquivo");
    const char* files[] = {"&Novo", "&Abre...", "Salva &Como...", "-", "&Sai"};
    for (int i = 0; i < 5; ++i) {
        // Index 3 is the separator, so the array positions match mnuArquivo_Click's cases. The
        // separator is connected too, but has no case.
        mnuArquivo[i] = i == 3 ? mnuArquivoMenu->addSeparator() : mnuArquivoMenu->addAction(files[i]);
        mnuArquivo[i]->setObjectName(QString("mnuArquivo(%1)").arg(i));
        connect(mnuArquivo[i], &QAction::triggered, this, [this, i] { mnuArquivo_Click(i); });
    }
    mnuEditaMenu = menuBar()->addMenu("&Edita");
    mnuEditaMenu->setObjectName("mnuEdita");
    const char* edits[] = {"&Corta", "C&opia", "Co&la"};
    const QKeySequence keys[] = {QKeySequence("Ctrl+X"), QKeySequence("Ctrl+C"), QKeySequence("Ctrl+V")};
    for (int i = 0; i < 3; ++i) {
        mnuEdita[i] = mnuEditaMenu->addAction(edits[i]);
        mnuEdita[i]->setObjectName(QString("mnuEdita(%1)").arg(i));
        mnuEdita[i]->setShortcut(keys[i]);
        // The text box handles these keys itself (see eventFilter), through the same handlers.
        mnuEdita[i]->setShortcutContext(Qt::WidgetShortcut);
        connect(mnuEdita[i], &QAction::triggered, this, [this, i] { mnuEdita_Click(i); });
    }
    connect(mnuEditaMenu, &QMenu::aboutToShow, this, [this] { mnuEditaMenu_Click(); });

    txtEdit = new QPlainTextEdit(this);
    txtEdit->setObjectName("txtEdit");
    txtEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEdit->setStyleSheet("QPlainTextEdit { background: white; }");
    QFont font = txtEdit->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    txtEdit->setFont(font);
    txtEdit->installEventFilter(this);
    txtEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    // Enabling the actions first and then reusing the same QAction objects makes the context menu
    // run the same handlers with the same enabled state as the Edita menu.
    connect(txtEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuEditaMenu_Click();
        QMenu menu;
        for (QAction* action : mnuEdita) menu.addAction(action);
        menu.exec(txtEdit->mapToGlobal(at));
    });
    setCentralWidget(txtEdit);
    Form_Load();
}

void frmEditor::Form_Load() { CentreOnScreen(*this, platform_); }

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
    // Key presses that match the platform's standard cut, copy and paste bindings go to
    // mnuEdita_Click. They are consumed (true), so QPlainTextEdit does not act on them a second
    // time; any other event goes to the base class.
    if (watched == txtEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence::StandardKey standard[] = {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste};
        for (int i = 0; i < 3; ++i) {
            if (key->matches(standard[i])) {
                mnuEdita_Click(i);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmEditor::mnuArquivo_Click(int index) {
    switch (index) {
    case 0: // &Novo
        txtEdit->clear();
        store_.EditorTitle = "sem título";
        setWindowTitle(QString::fromStdString("Editor de Texto: " + store_.EditorTitle));
        // The default document drops the previous file's encoding and line ends, so the next save
        // starts from the defaults.
        document_ = TextDocument{};
        break;
    case 1: { // &Abre...
        // A cancelled dialog gives an empty name, which ReadTextFile ignores, leaving the current
        // text.
        std::string name = platform_.OpenFileDialog(FileDialogRequest{kEditorFilter, 1, {}, {}}).value_or("");
        setWindowTitle(QString::fromStdString("Editor de texto: " + name));
        ReadTextFile(name);
        break;
    }
    case 2: { // Salva &Como...
        // A cancelled dialog gives an empty name, which WriteTextFile treats as a failed save.
        std::string name = platform_.SaveFileDialog(FileDialogRequest{kEditorFilter, 1, {}, {}}).value_or("");
        setWindowTitle(QString::fromStdString("Editor de texto: " + name));
        WriteTextFile(name);
        break;
    }
    case 4: close(); break;
    default: break;
    }
}

void frmEditor::ReadTextFile(const std::string& fileName) {
    // "sem título" is the name Novo sets, so it is treated like no name at all.
    if (fileName == "sem título" || fileName.empty()) return;
    std::optional<TextDocument> document = ReadTextDocument(fileName);
    if (!document) return; // an unreadable file ends the command quietly
    document_ = *document;
    txtEdit->setPlainText(QString::fromStdString(document_.text));
}

void frmEditor::WriteTextFile(const std::string& fileName) {
    TextDocument document = document_;
    // The raw text keeps what the plain text would change (a no-break space, U+2028); only the
    // paragraph breaks between lines become "\n".
    document.text = txtEdit->document()->toRawText().replace(QChar::ParagraphSeparator, '\n').toStdString();
    SaveOutcome outcome =
        fileName.empty() ? SaveOutcome::Failed : ConfirmAndSave(platform_, fileName, kProgramName, [&] {
                                                     return std::optional<std::string>(EncodeTextDocument(document));
                                                 }).outcome;
    // A declined overwrite returns quietly. Only a real save updates document_, so a failed save
    // leaves the last good encoding and line ends for the next try.
    if (outcome == SaveOutcome::Declined) return;
    if (outcome != SaveOutcome::Saved) {
        platform_.MessageBox("Erro ao tentar fechar o arquivo, tente novamente", kProgramName,
                             MessageIcon::Exclamation);
        return;
    }
    document_ = document;
}

// The selection is taken as plain text, so paragraph breaks come out as "\n".
std::string frmEditor::SelectedText() const { return txtEdit->textCursor().selection().toPlainText().toStdString(); }

void frmEditor::mnuEditaMenu_Click() {
    bool selected = txtEdit->textCursor().hasSelection();
    mnuEdita[0]->setEnabled(selected);
    mnuEdita[1]->setEnabled(selected);
    mnuEdita[2]->setEnabled(true);
}

void frmEditor::mnuEdita_Click(int index) {
    // The command works on a copy of the cursor. Corta copies the selection and then deletes it
    // with an empty insert; Cola replaces any selection with the clipboard's text. setTextCursor
    // writes the moved cursor back so the caret follows the edit.
    QTextCursor cursor = txtEdit->textCursor();
    switch (index) {
    case 0: // &Corta
        platform_.ClearClipboard();
        platform_.SetClipboardText(SelectedText());
        cursor.insertText("");
        break;
    case 1: // C&opia
        platform_.ClearClipboard();
        platform_.SetClipboardText(SelectedText());
        break;
    case 2: // Co&la
        cursor.insertText(QString::fromStdString(platform_.GetClipboardText()));
        break;
    default: break;
    }
    txtEdit->setTextCursor(cursor);
}

} // namespace zorodod
