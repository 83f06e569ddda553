// "Converte Diagrama": the loaded slots (or the cuts the import read) written in the formats
// planners read, with a preview of the file as it will be written.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "formats/Registry.h"
#include "platform/Platform.h"

namespace zorodod {

// One source the window offers: its caption with its mnemonic ("&Par carregado", "Diag &A") and
// the pattern.
struct ExportChoice {
    QString caption;
    ExportSource source;
};

class frmExporta : public QDialog {
public:
    frmExporta(Platform& platform, std::vector<ExportChoice> sources, PatternFormat format, QWidget* parent = nullptr);

    std::vector<QRadioButton*> optFonte; // one a source
    QComboBox* cboFormato;
    QLineEdit *txtGanho, *txtFrequencia, *txtTilt, *txtNome, *txtFabricante;
    QComboBox* cboUnidade; // dBd, dBi
    QRadioButton *optAbaixo, *optAcima;
    QPlainTextEdit* txtPrevia;
    QPushButton* cmdSalva;

    // The pattern as the choices make it now, and what would be written.
    // The chosen source with what the boxes hold; `why` receives the reason a typed number is
    // refused (the gain, frequency > 0, tilt -90..90), "" when every one reads.
    ExportSource Source(std::string* why = nullptr) const;
    PatternFormat Format() const;
    void cmdSalva_Click();

private:
    void SourceChanged();
    void Refresh();

    Platform& platform_;
    std::vector<ExportChoice> sources_;
    bool syncing_ = false;
};

// The formats in the order the window lists them, with their save filters.
const std::vector<PatternFormat>& PatternFormats();
const char* ExportFilter(PatternFormat format);

} // namespace zorodod
