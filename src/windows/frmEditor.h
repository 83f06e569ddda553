// The built-in text editor: text files, pattern files and NSMA/EDX files as plain text.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <array>
#include <string>

#include "platform/FileFilters.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"
#include "text/TextDocument.h"

namespace zorodod {

class frmEditor : public QMainWindow {
public:
    frmEditor(PatternStore& store, Platform& platform, QWidget* parent = nullptr);

    QPlainTextEdit* txtEdit;
    QMenu* mnuArquivoMenu;
    QMenu* mnuEditaMenu;
    std::array<QAction*, 5> mnuArquivo{}; // &Novo, &Abre..., Salva &Como..., separator, &Sai
    std::array<QAction*, 3> mnuEdita{};   // &Corta, C&opia, Co&la

    void Form_Load();
    void mnuArquivo_Click(int index);
    void mnuEdita_Click(int index);
    void mnuEditaMenu_Click(); // the drop-down opens
    void ReadTextFile(const std::string& fileName);
    void WriteTextFile(const std::string& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string SelectedText() const;
    PatternStore& store_;
    Platform& platform_;
    TextDocument document_; // encoding and line ends of the file last opened or saved
};

} // namespace zorodod
