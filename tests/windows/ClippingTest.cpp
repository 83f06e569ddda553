// Every window of the program, in the states that show texts, with each text held against the
// widget that shows it: a label, a box, a button or an option whose text is wider than the widget
// is cut on screen, and fails here; so does a label whose drawn text lies under a sibling drawn
// over it, and a multi-line box the program fills whose widest line is wider than its viewport.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "qt/Artwork.h"
#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form5.h"
#include "windows/Form8.h"
#include "windows/LegendDialogs.h"
#include "windows/MainWindowTest.h"
#include "windows/frmAbout.h"
#include "windows/frmAnalise.h"
#include "windows/frmComposicao.h"
#include "windows/frmEditor.h"
#include "windows/frmExporta.h"
#include "windows/frmImporta.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

namespace {

QString Plain(QString text) { return text.remove('&'); }

// The widest line of a text in a widget's face.
int TextWidth(const QWidget* widget, const QString& text) {
    QFontMetrics metrics(widget->font());
    int widest = 0;
    for (const QString& line : Plain(text).split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Each visible widget whose text does not fit, as "name: text (needs N of M px)".
QStringList Clipped(QWidget* window) {
    QStringList clipped;
    auto report = [&](QWidget* w, const QString& text, int needs, int room) {
        if (needs > room)
            clipped << QString("%1/%2: \"%3\" (needs %4 of %5 px)")
                           .arg(window->objectName(), w->objectName(), text)
                           .arg(needs)
                           .arg(room);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            QRect room = label->contentsRect();
            if (label->wordWrap()) report(w, label->text(), label->heightForWidth(room.width()), room.height());
            else report(w, label->text(), TextWidth(w, label->text()), room.width());
            // The text as drawn, against the siblings stacked over the label.
            QRect drawn = label->style()
                              ->itemTextRect(label->fontMetrics(), room, label->alignment(), label->isEnabled(),
                                             Plain(label->text()))
                              .translated(label->pos());
            const QObjectList& siblings = label->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i) {
                auto* over = qobject_cast<QWidget*>(siblings[i]);
                if (over && over->isVisibleTo(window) && !over->isWindow() && over->geometry().intersects(drawn))
                    clipped << QString("%1/%2: \"%3\" lies under %4")
                                   .arg(window->objectName(), w->objectName(), label->text(), over->objectName());
            }
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            // A multi-line box the program fills shows its widest line whole (the editor holds the
            // user's own text, which may scroll).
            if (text->lineWrapMode() != QPlainTextEdit::NoWrap || text->toPlainText().isEmpty() ||
                window->objectName() == "frmEditor")
                continue;
            int margins = 2 * static_cast<int>(text->document()->documentMargin()) + 1;
            report(w, text->toPlainText().section('\n', 0, 0) + "…", TextWidth(w, text->toPlainText()) + margins,
                   text->viewport()->width());
        } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // A box the program fills shows its text whole; the file names of the conversion window
            // and the elided panel are the exceptions that scroll or elide by design.
            if (box->text().isEmpty()) continue;
            QStyleOptionFrame option;
            option.initFrom(box);
            QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
            report(w, box->text(), TextWidth(w, box->text()) + 4, room.width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            int extra = qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)
                            ? w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                  w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing)
                            : 8;
            report(w, button->text(), TextWidth(w, button->text()) + extra, button->width());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (!group->title().isEmpty()) report(w, group->title(), TextWidth(w, group->title()) + 8, group->width());
        }
    }
    return clipped;
}

// The Alt letters of a window's buttons, labels and group titles that more than one of them takes.
QStringList MnemonicClashes(QWidget* window) {
    QMap<QChar, QStringList> owners;
    auto add = [&](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            owners[text[i + 1].toLower()] << text;
            return;
        }
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(button->text());
        else if (auto* label = qobject_cast<QLabel*>(w)) add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w)) add(group->title());
    }
    QStringList clashes;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (it.value().size() > 1) clashes << QString("Alt+%1: %2").arg(it.key(), it.value().join(", "));
    return clashes;
}

class ClippingTest : public zorodod::testing::MainWindowTest {
protected:
    void Open(QAction* command, const std::string& path) {
        platform.fileAnswers.push_back(path);
        command->trigger();
    }
    void Expect(QWidget* window, const char* state) {
        ASSERT_NE(window, nullptr) << state;
        EXPECT_EQ(Clipped(window).join("\n").toStdString(), "") << state;
    }
};

} // namespace

TEST_F(ClippingTest, NoTextIsWiderThanItsWidget) {
    Open(main->mnuDiagA, kPatterns + "tia_h.pat");
    Open(main->mnuDiagB, kPatterns + "tia_v.pat");
    main->show();
    Expect(main.get(), "main window, two slots");

    main->mnuDesenhadiagrama->trigger();
    Form5* display = main->Display();
    Expect(display, "display window");
    display->Option[11]->click();
    Expect(display, "parameters");
    display->Option[8]->click();
    display->Option[5]->click();
    display->Option[3]->click();
    display->Text2->setText("90");
    display->Option[7]->click();
    Expect(display, "magnifier at the horizon");
    display->Option[6]->click();
    Expect(display, "offset");

    display->mnuGerarID->trigger();
    Form6* client = display->ClientDialog();
    client->Text[0]->setText("Rádio Difusora do Sul"); // 21 characters, the limit
    client->Text[3]->setText("12/03/2024");
    Expect(client, "client dialog");
    client->close();
    display->mnuRedesenha->trigger();
    display->mnuProjeto->trigger();
    Form9* project = display->ProjectDialog();
    project->Text[3]->setText("12/03/2024");
    project->Text[4]->setText("1234567890");
    Expect(project, "project dialog");

    main->mnuIDDiagA->trigger();
    Expect(main->Form1Window(), "especificação");
    main->Form1Window()->close();
    main->mnuCriadiagrama->trigger();
    Expect(main->Creation(), "creation");
    main->Creation()->Command1->click();
    Expect(main->Form1Window(), "identification entry");

    main->mnuNovoAB->trigger();
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Open(main->mnuDiagB, kPatterns + "sector.ver");
    main->mnuFerramentas_Click();
    main->mnuconvEDX->trigger();
    Expect(main->Edx(), "EDX conversion");
    main->mnuconvOutros->trigger();
    Expect(main->Exporter(), "conversion to other formats");
    main->mnuAnalise->trigger();
    Expect(main->Analysis(), "analysis");
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS"))
        main->Analysis()->grab().save(QString(shots) + "/frmAnalise.png");
    main->Analysis()->optDiagB->click();
    Expect(main->Analysis(), "analysis of a vertical cut");
    main->mnuComposicao->trigger();
    main->Composition()->AddFile(kPatterns + "quadrants.hor");
    Expect(main->Composition(), "composition");
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS"))
        main->Composition()->grab().save(QString(shots) + "/frmComposicao.png");
    main->mnuImporta->trigger();
    main->Importer()->LoadFile(test::Fixture("real/msi_Huawei_AMB4520R8v06_1845_M45_04T_y1.msi"));
    Expect(main->Importer(), "import");
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS"))
        main->Importer()->grab().save(QString(shots) + "/frmImporta.png");
    main->mnuSobreitem->trigger();
    Expect(main->About(), "about");
    QTimer::singleShot(0, [&] { // the instructions are modal: looked at while they show
        Expect(qobject_cast<QWidget*>(QApplication::activeModalWidget()), "instructions");
        QApplication::activeModalWidget()->close();
    });
    main->mnuInstrucoes->trigger();
    main->mnuNotepad->trigger();
    Expect(main->Editor(), "editor");
}

// The windows added to the program: each Alt letter leads to one control.
TEST_F(ClippingTest, TheNewWindowsHaveUniqueMnemonics) {
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Open(main->mnuDiagB, kPatterns + "sector.ver");
    main->mnuFerramentas_Click();
    main->mnuconvOutros->trigger();
    main->mnuAnalise->trigger();
    main->mnuComposicao->trigger();
    main->mnuImporta->trigger();
    for (QWidget* window :
         std::initializer_list<QWidget*>{main->Exporter(), main->Analysis(), main->Composition(), main->Importer()}) {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(MnemonicClashes(window).join("\n").toStdString(), "") << window->windowTitle().toStdString();
    }
}

TEST(LogoTest, TheLetteringFitsEveryStripReadably) {
    for (QSize size : {QSize(2100 / 15, 435 / 15), QSize(360, 32), QSize(600, 40)}) {
        std::vector<LogoLine> lines = LogoLettering(size);
        QString all;
        for (const LogoLine& line : lines) {
            all += line.text + " ";
            EXPECT_LE(QFontMetricsF(line.font).horizontalAdvance(line.text), line.room.width())
                << line.text.toStdString() << " in " << size.width() << "x" << size.height();
            EXPECT_GE(line.font.pixelSize(), 9) << line.text.toStdString();
        }
        EXPECT_TRUE(all.contains("Zorodod") && all.contains("diagramas de irradiação")) << all.toStdString();
    }
    // Drawn at the screen's pixel ratio: a 2× strip has twice the pixels, the same logical size.
    QPixmap sharp = LogoStrip(QSize(140, 29), 2);
    EXPECT_EQ(sharp.size(), QSize(280, 58));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(140, 29));
}
