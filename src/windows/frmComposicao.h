// "Composição": a composite of several horizontal patterns, each turned to its azimuth and weighted
// by its relative power, as an envelope or a power sum, with a live preview; saved as the
// program's own ".hor". It reads its files itself: the slots stay as they are.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/AnalysisReport.h"
#include "platform/Platform.h"

namespace zorodod {

class frmComposicao : public QDialog {
public:
    explicit frmComposicao(Platform& platform, QWidget* parent = nullptr);

    QTableWidget* grdPartes; // file, azimuth (°), relative power
    QPushButton *cmdAdiciona, *cmdRemove, *cmdSalva, *cmdFecha;
    QRadioButton *optEnvoltoria, *optSoma;
    QLabel *picPrevia, *lblSituacao;

    // Reads a pattern file into a new row (azimuth 0, power 1); false after the refusal's message.
    bool AddFile(const std::string& path);
    // The composite as the rows make it now; `why` says what is wrong when there is none.
    std::optional<CutSamples> Composite(std::string& why) const;
    void cmdAdiciona_Click();
    void cmdSalva_Click();
    // Whether the window may close: its rows saved (or none), or the user says so.
    bool MayClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Refresh();
    std::vector<CompositeSource> Sources() const;

    Platform& platform_;
    std::vector<CutSamples> cuts_; // one a row
    bool filling_ = false;
    bool saved_ = true; // the rows as they were last saved (or none yet)
};

} // namespace zorodod
