/*
 * Checks the text editor window against a fresh store and the scripted platform. Each file-menu
 * action takes the next queued file answer, and each question takes the next queued message
 * answer. The tests cover captions, and that open and save keep a file's encoding, byte-order mark
 * and line ends. They also cover the overwrite question, failed and faulted saves, saving through
 * a link, and the edit menu's use of the platform clipboard.
 */
#include <QKeyEvent>
#include <QTextCursor>
#include <sys/stat.h>

#include "support/TestSupport.h"
#include "text/SafeSave.h"
#include "windows/WindowTest.h"
#include "windows/frmEditor.h"

using namespace zorodod;

namespace {

// This is the exact filter text the open dialog must be asked with, as label and pattern pairs
// separated by pipes, with a trailing pipe.
const char* kFilter = "Arquivos Texto (*.txt)|*.txt|Arquivos de diagrama horizontal (*.hor)|*.hor|Arquivos de "
                      "diagrama vertical (*.ver)|*.ver|Arquivos NSMA,EDX (*.pat)|*.pat|";

class EditorTest : public zorodod::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Built after the base SetUp, because the editor needs the fresh store and platform.
        editor = std::make_unique<frmEditor>(*store, platform);
    }
    void TearDown() override {
        // The editor is destroyed before the base tear-down removes the temporary directory it may
        // have used.
        editor.reset();
        WindowTest::TearDown();
    }
    void OpenFile(const std::string& path) {
        platform.fileAnswers.push_back(path);
        // Item 1 is "&Abre...", so the queued path is the one opened.
        editor->mnuArquivo[1]->trigger();
    }
    void SaveAs(const std::optional<std::string>& path) {
        // std::nullopt stands for a cancelled save dialog.
        platform.fileAnswers.push_back(path);
        editor->mnuArquivo[2]->trigger();
    }
    void Select(int from, int to) {
        QTextCursor cursor = editor->txtEdit->textCursor();
        // The anchor goes to `from` and the cursor to `to`, so Select(11, 11) leaves no selection
        // with the cursor at 11.
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->txtEdit->setTextCursor(cursor);
    }
    std::string Text() { return editor->txtEdit->toPlainText().toStdString(); }
    std::unique_ptr<frmEditor> editor;
};

} // namespace

TEST_F(EditorTest, MenusCaptionsAndNewDocument) {
    // The first title has a leading space; the one set by New has none.
    EXPECT_EQ(editor->windowTitle().toStdString(), " Editor de Texto: sem título");
    const char* files[] = {"&Novo", "&Abre...", "Salva &Como...", "", "&Sai"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(editor->mnuArquivo[i]->text().toStdString(), files[i]);
    EXPECT_TRUE(editor->mnuArquivo[3]->isSeparator());
    const char* edits[] = {"&Corta", "C&opia", "Co&la"};
    const char* keys[] = {"Ctrl+X", "Ctrl+C", "Ctrl+V"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(editor->mnuEdita[i]->text().toStdString(), edits[i]);
        EXPECT_EQ(editor->mnuEdita[i]->shortcut().toString().toStdString(), keys[i]);
    }
    editor->txtEdit->setPlainText("rascunho");
    editor->mnuArquivo[0]->trigger(); // discards without asking
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(store->EditorTitle, "sem título");
    EXPECT_EQ(editor->windowTitle().toStdString(), "Editor de Texto: sem título");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(EditorTest, OpensAndSavesWithTheFilesOwnLineEndsAndEncoding) {
    // The file is not valid UTF-8, so the editor reads it in a single-byte encoding and must write
    // the same bytes back.
    std::string path = Write("notas.txt", "linha 1\nPolariza\xE7\xE3o\n");
    OpenFile(path);
    EXPECT_EQ(editor->windowTitle().toStdString(), "Editor de texto: " + path);
    // The last line end is not part of the text; a save adds it back.
    EXPECT_EQ(Text(), "linha 1\nPolarização"); // the last line end is the one a save writes
    ASSERT_EQ(platform.fileDialogs.size(), 1u);
    EXPECT_EQ(platform.fileDialogs[0].request.filter, kFilter);
    EXPECT_EQ(platform.fileDialogs[0].request.filterIndex, 1);

    std::string copy = (dir / "copia.txt").string();
    SaveAs(copy);
    EXPECT_EQ(Read(copy), "linha 1\nPolariza\xE7\xE3o\n"); // the text plus exactly one line end
    EXPECT_EQ(editor->windowTitle().toStdString(), "Editor de texto: " + copy);

    // This text cannot be written in the single-byte encoding, so the save falls back to UTF-8 but
    // keeps the file's LF line ends.
    editor->txtEdit->setPlainText("∞ não cabe em 1252");
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    SaveAs(copy);
    EXPECT_EQ(Read(copy), "∞ não cabe em 1252\n");

    editor->mnuArquivo[0]->trigger();
    editor->txtEdit->setPlainText("a\nb");
    std::string fresh = (dir / "novo.txt").string();
    SaveAs(fresh);
    // A document never read from a file has no encoding or line end to keep, so it gets UTF-8 and
    // CR LF.
    EXPECT_EQ(Read(fresh), "a\r\nb\r\n"); // a new document: UTF-8 and CR LF
}

// Opened and saved unchanged, a file keeps every byte: its byte-order mark, a no-break space, a
// line separator inside a line, its line ends; a file without a last line end gets one.
TEST_F(EditorTest, AFileOpenedAndSavedUnchangedKeepsItsBytes) {
    // The cases are a byte-order mark with CR LF, LF ending in an empty line, and bare CR.
    const std::string files[] = {
        "\xEF\xBB\xBF"
        "Antena\xC2\xA0X\r\nlinha\xE2\x80\xA8"
        "continua\r\n",
        "Polariza\xE7\xE3o\xA0V\n\n",
        "a\rb\r",
    };
    int n = 0;
    for (const std::string& bytes : files) {
        std::string path = Write("f" + std::to_string(n++) + ".txt", bytes);
        OpenFile(path);
        // The file exists, so the overwrite question comes and is answered Yes.
        platform.messageAnswers.push_back(MessageAnswer::Yes);
        SaveAs(path);
        EXPECT_EQ(Read(path), bytes) << n;
    }
    OpenFile(Write("sem_fim.txt", "x\r\ny"));
    std::string saved = (dir / "com_fim.txt").string();
    SaveAs(saved);
    // The missing last line end is added in the file's own style, CR LF.
    EXPECT_EQ(Read(saved), "x\r\ny\r\n");
}

TEST_F(EditorTest, OverwriteQuestionAndFailedSave) {
    std::string path = Write("diagrama.hor", "original\r\n");
    editor->txtEdit->setPlainText("novo texto");
    // No leaves the existing file untouched.
    platform.messageAnswers.push_back(MessageAnswer::No);
    SaveAs(path);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Escrever sobre o arquivo já existente?");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(platform.messages[0].defaultButton, MessageAnswer::No);
    EXPECT_EQ(Read(path), "original\r\n");

    // The save cannot happen: the disk is full. The old file stays whole.
    SetSaveFaultsForTesting({1, {}});
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    SaveAs(path);
    SetSaveFaultsForTesting({});
    // Message 1 is the second overwrite question, so the error is message 2. The editor keeps its
    // text after the failure.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[2].text, "Erro ao tentar fechar o arquivo, tente novamente");
    EXPECT_EQ(platform.messages[2].icon, MessageIcon::Exclamation);
    EXPECT_EQ(Read(path), "original\r\n");
    EXPECT_EQ(Text(), "novo texto");

    SaveAs(std::nullopt); // a cancelled dialog: an empty name, which cannot be written
    ASSERT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[3].text, "Erro ao tentar fechar o arquivo, tente novamente");
    // The title takes the empty name from the cancelled dialog.
    EXPECT_EQ(editor->windowTitle().toStdString(), "Editor de texto: ");

    platform.fileAnswers.push_back(std::nullopt); // a cancelled open reads nothing
    editor->mnuArquivo[1]->trigger();
    EXPECT_EQ(Text(), "novo texto");
}

TEST_F(EditorTest, SavingSurvivesTheFaultsOfASave) {
    editor->txtEdit->setPlainText("novo texto");
    // The callback returns false when the save ends in the error message. symlink_status also
    // counts a dangling link as existing, which makes the overwrite question come.
    test::ExpectWriterSurvivesFaults(
        "texto.txt",
        [&](const std::string& path) {
            std::size_t before = platform.messages.size();
            if (std::filesystem::exists(std::filesystem::symlink_status(path)))
                platform.messageAnswers.push_back(MessageAnswer::Yes); // "Escrever sobre o arquivo já existente?"
            SaveAs(path);
            for (std::size_t i = before; i < platform.messages.size(); ++i)
                if (platform.messages[i].text == "Erro ao tentar fechar o arquivo, tente novamente") return false;
            return true;
        },
        false);
}

TEST_F(EditorTest, SavesThroughALinkKeepingTheMode) {
    editor->txtEdit->setPlainText("novo texto");
    test::ExpectSavedThroughLinkKeepingMode([&](const std::string& path) {
        platform.messageAnswers.push_back(MessageAnswer::Yes); // the link's target exists
        SaveAs(path);
        // Passes only if the overwrite question was the last message, so no error followed it.
        return platform.messages.back().text == "Escrever sobre o arquivo já existente?";
    });
}

TEST_F(EditorTest, CutCopyPasteGoThroughTheClipboardAndFollowTheSelection) {
    editor->txtEdit->setPlainText("antena yagi");
    // Without a selection, cut and copy are disabled and paste stays enabled.
    editor->mnuEditaMenu_Click();
    EXPECT_FALSE(editor->mnuEdita[0]->isEnabled());
    EXPECT_FALSE(editor->mnuEdita[1]->isEnabled());
    EXPECT_TRUE(editor->mnuEdita[2]->isEnabled());

    Select(0, 6);
    editor->mnuEditaMenu_Click();
    EXPECT_TRUE(editor->mnuEdita[0]->isEnabled());
    editor->mnuEdita[1]->trigger();
    EXPECT_EQ(platform.clipboard, "antena");
    Select(7, 11);
    editor->mnuEdita[0]->trigger();
    EXPECT_EQ(Text(), "antena ");
    EXPECT_EQ(platform.clipboard, "yagi");
    editor->mnuEdita[2]->trigger();
    EXPECT_EQ(Text(), "antena yagi");
    editor->mnuEditaMenu_Click();
    // A paste leaves the cursor after the pasted text with no selection.
    EXPECT_FALSE(editor->mnuEdita[0]->isEnabled()); // nothing selected after a paste
    EXPECT_FALSE(editor->mnuEdita[1]->isEnabled());

    // The text box's own keys reach the same handlers and the same clipboard.
    platform.clipboardCalls.clear();
    Select(0, 6);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(editor->txtEdit, &copy);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    Select(11, 11);
    QApplication::sendEvent(editor->txtEdit, &paste);
    EXPECT_EQ(Text(), "antena yagiantena");
    // Copy clears and then sets the platform clipboard; paste reads it once.
    EXPECT_EQ(platform.clipboardCalls, (std::vector<std::string>{"clear", "set:antena", "get"}));
}
