// The display window: the chart of slot A, B or both, with the choices of format, scale and slot,
// the chart functions and the "Radar" readout. Its state lives in a DisplayState it drives.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <memory>

#include "display/DisplayState.h"
#include "platform/Platform.h"
#include "qt/PainterSurface.h"
#include "store/PatternStore.h"
#include "windows/LegendDialogs.h"

namespace zorodod {

class Form5 : public QMainWindow {
public:
    Form5(PatternStore& store, Platform& platform, const std::string& fileA, const std::string& fileB,
          QWidget* parent = nullptr);

    DisplayState& State() { return *state_; }
    QImage& ChartImageRef() { return chart_->Image(); }

    // Controls, named as the window names them; Option[1..11] are the option buttons.
    std::array<QRadioButton*, 12> Option{};
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
    QLabel* Image1;
    QTimer* Timer1;
    QWidget* Canvas;
    QAction *mnuPrincipal, *mnuRedesenha, *mnuDocumentacao, *mnuDefinirLegenda, *mnuProjeto, *mnuGerarID,
        *mnuImprimir_selecao, *mnuImprimir, *mnuTabelaeemax, *mnuTabeladB, *mnuBMP;

    // Runs an option's click handler as a user click does.
    void ClickOption(int option);
    void Form_MouseMove(double xMm, double yMm);
    void mnuPrincipal_Click() { close(); }
    void mnuRedesenha_Click();
    void Timer1_Timer();
    void mnuGerarID_Click();
    void mnuProjeto_Click();
    void mnuImprimir_Click();
    void mnuTabelaeemax_Click();
    void mnuTabeladB_Click();
    Form6* ClientDialog() const { return client_; }
    Form9* ProjectDialog() const { return project_; }
    // A slot changed in the main window: the window loads again with the slots as they are now.
    void SlotsChanged();
    // Mirrors the state in the controls.
    void Sync();

private:
    void BuildControls();
    void BuildRadar(QWidget* client);
    void BuildOptionFrames(QWidget* client);
    void BuildParameterFrame(QWidget* client);
    void BuildChartBoxes(QWidget* client);
    void BuildMenus();
    Platform& platform_;
    std::unique_ptr<ChartImage> chart_;
    std::unique_ptr<DisplayState> state_;
    bool syncing_ = false;
    const std::string& fileA_;
    const std::string& fileB_;
    PatternStore& store_;
    QPointer<Form6> client_;
    QPointer<Form9> project_;
};

} // namespace zorodod
