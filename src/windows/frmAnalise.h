// "Análise": what a design review or a licence filing reads off a loaded pattern — the figures,
// the extremes table, the vertical cut's tilt and null fill, the ERP per radial, the FM
// directional check and the polar chart with its markers — for slot A, slot B, or A − B. It reads
// the slots as they were when it opened and changes nothing in them or in the display window.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "analysis/AnalysisReport.h"
#include "platform/Platform.h"
#include "print/AnalysisSheet.h"
#include "store/PatternStore.h"

namespace zorodod {

class frmAnalise : public QDialog {
public:
    // The slots' files are named `fileA` and `fileB` ("" for an empty slot).
    frmAnalise(const PatternStore& store, Platform& platform, const std::string& fileA, const std::string& fileB,
               QWidget* parent = nullptr);

    QRadioButton *optDiagA, *optDiagB, *optDiferenca;
    QTableWidget *grdFiguras, *grdExtremos;
    QGroupBox *fraERP, *fraFM;
    QLineEdit *txtPotencia, *txtPerdas, *txtGanho, *txtPasso;
    QComboBox *cboPotencia, *cboGanho; // W, kW; dBd, dBi
    QLabel* lblERP;                    // the maximum ERP, or why there is none
    QTableWidget *grdERP, *grdFM;
    QLabel* picDiagrama;
    QLabel* lblArquivo; // the file (or files) the figures are of
    QPushButton *cmdCopiar, *cmdSalvaCSV, *cmdImprime, *cmdFecha;

    // The window's tables as titled sections, as "&Copiar", "Sa&lva CSV" and "&Imprime" give them.
    std::vector<AnalysisSection> Sections() const;
    void cmdCopiar_Click();
    void cmdSalvaCSV_Click();
    void cmdImprime_Click();

private:
    void Refresh();
    void RefreshErp();
    std::optional<ErpInput> ErpTyped(std::string& why) const;
    bool ShowingA() const { return cutA_ && cut_ == &*cutA_; }

    Platform& platform_;
    std::optional<SlotCut> cutA_, cutB_;
    std::string fileA_, fileB_;
    // What is shown now.
    const SlotCut* cut_ = nullptr;
    std::optional<PatternAnalysis> analysis_;
    std::optional<ErpTable> erp_;
    std::optional<FmCheck> check_;
    std::optional<PatternDifference> difference_;
};

// Fills a table widget with a table whose first row is its header (or, with `header` false, with
// rows only), every cell read-only.
void FillTable(QTableWidget* widget, const Table& table, bool header);
// A table widget's cells back as a table (the header first when it has one).
Table TableOf(const QTableWidget* widget);

} // namespace zorodod
