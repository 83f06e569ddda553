// The main window: opens files into slot A or B, empties slots, and offers exactly the commands
// that the loaded slots allow.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "formats/Registry.h"
#include "platform/FileFilters.h"
#include "platform/Platform.h"
#include "store/PatternStore.h"

namespace zorodod {

// The windows the main window opens; a file that uses one includes its header.
class Form1;
class Form2;
class Form3;
class Form5;
class Form8;
class frmAbout;
class frmEditor;
class frmImporta;
class frmExporta;
class frmAnalise;
class frmComposicao;

// What the program keeps of a file dialog: the full path of the slot's file lives here.
struct FileDialogState {
    std::string FileName;
};

class Form4 : public QMainWindow {
public:
    Form4(PatternStore& store, Platform& platform, QWidget* parent = nullptr);
    ~Form4() override;

    // Menu bar, named as the program names its entries. Submenus are reached by their actions.
    QMenu* mnuFileMenu;
    QAction* mnuFile;
    QAction* mnuFOpen;
    QAction* mnuDiagA;
    QAction* mnuDiagB;
    QAction* mnuNovo;
    QAction* mnuNovoA;
    QAction* mnuNovoB;
    QAction* mnuNovoAB;
    QAction* mnuseparator1;
    QAction* mnuFExit;
    QAction* mnuseparator2;
    QMenu* mnuFerramentasMenu;
    QAction* mnuFerramentas;
    QAction* mnuEspecificacoes;
    QAction* mnuIDDiagA;
    QAction* mnuIDDiagB;
    QAction* mnuDesenhadiagrama;
    QAction* mnuseparator3;
    QAction* mnuConverte;
    QAction* mnuconvEDX;
    QAction* mnuconvNSMA;
    QAction* mnuconvTXT;
    QAction* mnuconvOutros;
    QAction* mnuseparator4;
    QAction* mnuAnalise;
    QMenu* mnuUtilitariosMenu;
    QAction* mnuUtilitarios;
    QAction* mnuCriadiagrama;
    QAction* mnuImporta;
    QAction* mnuComposicao;
    QAction* mnuseparator6;
    QAction* mnuMolduraPolar;
    QAction* mnuMolduraRetangular;
    QAction* mnuseparator7;
    QAction* mnuNotepad;
    QMenu* mnuAjudaMenu;
    QAction* mnuAjuda;
    QAction* mnuInstrucoes;
    QAction* mnuSobreitem;

    // Controls.
    QPlainTextEdit* Text1;
    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Picture1;
    QLabel* Picture2;
    QLabel* Picture3;
    QLabel* Picture4;
    QLabel* Picture5;
    FileDialogState CMDialog1; // slot A
    FileDialogState CMDialog2; // slot B

    // Event handlers.
    void Form_Load();
    void mnuDiagA_Click();
    void mnuDiagB_Click();
    void mnuNovoA_Click();
    void mnuNovoB_Click();
    void mnuNovoAB_Click();
    void mnuFerramentas_Click();
    void mnuDesenhadiagrama_Click();
    void mnuIDDiagA_Click();
    void mnuIDDiagB_Click();
    void mnuCriadiagrama_Click();
    void mnuImporta_Click();
    void mnuconvEDX_Click();
    // "&NSMA", "&TXT" (CSV) and "&Outros formatos...": the conversion window on the loaded slots.
    void OpenExport(PatternFormat format);
    void mnuAnalise_Click();
    void mnuComposicao_Click();
    void mnuMolduraPolar_Click();
    void mnuMolduraRetangular_Click();
    void mnuFExit_Click();
    void mnuNotepad_Click();
    void mnuInstrucoes_Click();
    void mnuSobreitem_Click();
    void ShowSlotFiles();

    // Opens a file given on the command line into a slot, as its open command would after the
    // dialog returned that name.
    void OpenFromCommandLine(int row, const std::string& path);
    // Files dropped on the window (or handed over by the file manager): each into the first empty
    // slot, through the same open path and messages. A file that cannot be read, and the files
    // left when both slots are in use, are named in one message.
    void OpenDropped(const std::vector<std::string>& paths);
    // A file the import window saved, into a slot: a loaded slot is emptied as "&Novo" does, after
    // the question.
    void OpenImported(int row, const std::string& path);

    frmEditor* Editor() const;
    frmAbout* About() const;
    Form3* Instructions() const;
    Form5* Display() const;
    Form1* Form1Window() const;
    Form2* Creation() const;
    Form8* Edx() const;
    frmImporta* Importer() const;
    frmExporta* Exporter() const;
    frmAnalise* Analysis() const;
    frmComposicao* Composition() const;
    // The one "Especificação" window, loaded when first needed.
    Form1* LoadForm1();
    PatternStore& Store() { return store_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OpenSlot(int row);
    void OpenChosenFile(int row, const std::string& path);
    void NewSlot(int row);
    // The loaded pair changed: its PairState, and the conversion window if it is open.
    void PairChanged();
    // The display window follows the slots: loads again, or closes when no slot is left.
    void FollowSlots();
    void OfferImport(const std::string& path);
    void BuildMenus();
    void BuildControls();

    PatternStore& store_;
    Platform& platform_;
    QPointer<frmEditor> editor_;
    QPointer<frmAbout> about_;
    QPointer<Form3> instructions_;
    QPointer<Form5> display_;
    QPointer<Form1> form1_;
    QPointer<Form2> creation_;
    QPointer<Form8> edx_;
    QPointer<frmImporta> import_;
    QPointer<frmExporta> export_;
    QPointer<frmAnalise> analysis_;
    QPointer<frmComposicao> composition_;
    bool holdDisplay_ = false; // a slot is being replaced: the display window waits for the new file
};

} // namespace zorodod
