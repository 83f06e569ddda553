// "&Importa diagrama...": a maker's pattern file (any format the format registry reads) turned into
// the program's own point file, cut by cut, with the orientation seen in a live polar preview.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <functional>
#include <optional>

#include "files/import/PatternImport.h"
#include "platform/FileFilters.h"
#include "platform/Platform.h"
#include "windows/frmExporta.h"

namespace zorodod {

class frmImporta : public QDialog {
public:
    // `openInSlot(row, path)` opens a saved file through the main window's open path (asking first
    // when the slot is loaded).
    frmImporta(Platform& platform, std::function<void(int, const std::string&)> openInSlot, QWidget* parent = nullptr);

    QPushButton *cmdArquivo, *cmdSalva, *cmdAbreA, *cmdAbreB, *cmdConverte;
    QLabel *lblArquivo, *lblPico, *lblDica, *Preview;
    QListWidget* lstCortes;
    QRadioButton *optHorizontal, *optVertical, *optAbaixo, *optAcima;
    QCheckBox* chkEspelhar;
    QSpinBox* spnGirar;
    QLineEdit *txtTilt, *txtGanho;
    QComboBox* cboNiveis;               // a CSV table's levels: by the values, dB, attenuation, field
    std::array<QLineEdit*, 10> Field{}; // 1..9

    void cmdArquivo_Click();
    // Reads a file; false (after the message) when it cannot be imported.
    bool LoadFile(const std::string& path);
    void cmdSalva_Click();
    // "&Converte...": the conversion window on the cut shown and, when the file has both planes,
    // on its first horizontal and vertical cuts.
    void cmdConverte_Click();
    frmExporta* Exporter() const { return export_; }
    const std::string& SavedFile() const { return saved_; }
    // The pattern as the choices make it now.
    std::optional<ImportedPattern> Pattern() const;

private:
    CsvUnits units_ = CsvUnits::Preset;
    ImportChoice Choice() const;
    void CutChanged();
    // A choice or a field changed: what was saved is no longer what the window shows.
    void Changed();
    void Refresh();

    Platform& platform_;
    std::function<void(int, const std::string&)> openInSlot_;
    std::optional<ImportedFile> file_;
    std::string path_;
    std::string saved_;
    bool syncing_ = false;
    QPointer<frmExporta> export_;
};

} // namespace zorodod
