/*
 * Builds a modeless About dialog from top to bottom in one vertical layout. It holds a logo strip,
 * the name in an enlarged bold font, the version from kVersion, a description, the project contact
 * line and an OK button that closes it. The two wrapped texts are fixed to one width. The layout
 * then fixes the dialog's size to its contents, and only after that is the dialog centred on the
 * screen.
 */
#include "windows/frmAbout.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "qt/Artwork.h"
#include "windows/WindowSupport.h"

namespace zorodod {

frmAbout::frmAbout(Platform& platform, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle("Sobre o Zorodod");
    // Deleted when closed. Being modeless, it leaves the rest of the program usable while it is
    // open.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    // The logo is drawn for the widget's device pixel ratio, so it is made for the screen's real
    // pixels.
    logo->setPixmap(LogoStrip(QSize(360, 32), devicePixelRatioF()));
    layout->addWidget(logo);
    lblTitle = new QLabel("Zorodod", this);
    lblTitle->setObjectName("lblTitle");
    QFont big = lblTitle->font();
    // 1.6 times the label's default size: a 9-point default gives 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    layout->addWidget(lblTitle);
    lblVersion = new QLabel(QString("Versão %1").arg(kVersion), this);
    lblVersion->setObjectName("lblVersion");
    layout->addWidget(lblVersion);
    lblDescription =
        new QLabel("Ferramenta para engenheiros de radiodifusão e telecomunicações que trabalham com diagramas de "
                   "irradiação de antenas. Lê arquivos de diagrama próprios e NSMA, mantém dois diagramas (A e B), "
                   "desenha-os em cartas polares ou retangulares em E/Emax, 1 dB/div ou 3 dB/div, lê ângulo e nível "
                   "sob o cursor, amplia um setor de 60°, gira um diagrama contra o outro, calcula largura de feixe, "
                   "relação frente-costas e diretividade, imprime diagramas, tabelas e cartas em branco, cria "
                   "arquivos de diagrama a partir de pontos digitados e converte para o formato EDX.",
                   this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setWordWrap(true);
    layout->addWidget(lblDescription);
    lblContact = new QLabel("Projeto Zorodod\nSugestões e problemas: registre-os no rastreador de "
                            "problemas do projeto.",
                            this);
    lblContact->setObjectName("lblContact");
    lblContact->setWordWrap(true);
    layout->addWidget(lblContact);
    auto* ok = new QPushButton("&OK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Wrapped texts take the height their lines need at the window's width: nothing is cut.
    QMargins margins = layout->contentsMargins();
    // 420 pixels is the dialog's whole width, and the wrap width is what the layout's margins
    // leave of it. With 11-pixel margins that is 398.
    int inner = 420 - margins.left() - margins.right();
    for (QLabel* text : {lblDescription, lblContact}) {
        text->setFixedWidth(inner);
        // heightForWidth gives the wrapped text's height at exactly that width, so the label
        // cannot be squeezed below its line count.
        text->setMinimumHeight(text->heightForWidth(inner));
    }
    // The dialog takes the layout's size hint and cannot be resized. adjustSize applies that size
    // before centring, because CentreOnScreen reads the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen(*this, platform);
}

} // namespace zorodod
