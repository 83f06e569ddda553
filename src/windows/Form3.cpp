/*
 * Builds the modal instructions dialog: a fixed-size grey window filled by one framed,
 * word-wrapped label. The text comes from the static InstructionsText, so it can be composed
 * without a window. Fill puts the text into the label and centres the dialog; the main window
 * calls Fill before each showing.
 */
#include "windows/Form3.h"

#include <QVBoxLayout>

#include "windows/WindowSupport.h"

namespace zorodod {

Form3::Form3(Platform& platform, QWidget* parent) : QDialog(parent), platform_(platform) {
    setObjectName("Form3");
    setWindowTitle(" Instruções");
    // Only a title and a close button are shown; the fixed-size hint goes with the setFixedSize
    // below.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips(6600), Twips(4200));
    setStyleSheet("QDialog { background: rgb(192, 192, 192); }");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setMargin(6);
    Label1->setAutoFillBackground(true);
    // The label paints the Base role over the grey dialog, so the text sits in its own framed box.
    Label1->setBackgroundRole(QPalette::Base);
    Label1->setForegroundRole(QPalette::WindowText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1);
}

QString Form3::InstructionsText() {
    const QString pieces[] = {
        QString("Zorodod versão %1 - %2").arg(kVersion, kVersionDate),
        "",
        QString("Antes de usar o programa, leia com atenção os dois arquivos de texto que o acompanham: "
                "\"%1\", que explica as funções do programa, e \"%2\", que explica as convenções "
                "usadas nos arquivos de diagrama distribuídos com ele.")
            .arg(kFunctionsFile, kConventionsFile),
        "",
        "Os dois arquivos estão na pasta onde os arquivos de diagrama foram descompactados e podem ser "
        "abertos pelos menus Utilitários ->Editor ->Aquivo ->Abre(*.txt).",
    };
    QStringList parts;
    for (const QString& piece : pieces) parts << piece;
    // The pieces are joined with a line feed, so each empty piece leaves a blank line between
    // paragraphs.
    return parts.join(QChar(10));
}

void Form3::Fill() {
    Label1->setText(InstructionsText());
    CentreOnScreen(*this, platform_);
}

} // namespace zorodod
