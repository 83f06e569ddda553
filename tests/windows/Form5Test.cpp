/*
 * Drives the diagram display window from the main window, as a user would. Files go into slots A
 * and B by queuing answers for the platform's file dialog, and then the draw command shows the
 * display. Each test checks the option buttons, the view key built from them, the readouts and the
 * drawn chart. Some tests also follow the window as its slots are emptied or replaced, or as it is
 * closed. Open must come before Draw, because the window is loaded from the slots when it is first
 * drawn.
 */
#include <QMouseEvent>

#include "windows/Form4.h"
#include "windows/Form5.h"
#include "windows/MainWindowTest.h"

using namespace zorodod;
using zorodod::testing::kPatterns;

namespace {

// Fixture built on the main-window test, adding two helpers that replay the menu steps a user
// takes.
class Form5Test : public zorodod::testing::MainWindowTest {
protected:
    // The path is queued before the trigger because the command asks the platform for a file while
    // it runs; queued afterwards, the answer would stay unused.
    void Open(QAction* command, const std::string& path) {
        platform.fileAnswers.push_back(path);
        command->trigger();
    }
    // Returns whatever the main window now holds as its display, which is nullptr when no slot is
    // loaded (see the last test).
    Form5* Draw() {
        main->mnuDesenhadiagrama->trigger();
        return main->Display();
    }
};

} // namespace

// With only slot B loaded, the buttons for A alone and for A with B stay hidden, and the view key
// combines the default scale "Abs" with "B".
TEST_F(Form5Test, OpensFromTheMainWindowWithTheLoadedSlot) {
    Open(main->mnuDiagB, kPatterns + "quadrants.hor");
    Form5* form = Draw();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), " DiagB= " + kPatterns + "quadrants.hor");
    EXPECT_FALSE(form->Option[8]->isVisibleTo(form));
    EXPECT_TRUE(form->Option[9]->isVisibleTo(form));
    EXPECT_TRUE(form->Option[9]->isChecked());
    EXPECT_FALSE(form->Option[10]->isVisibleTo(form));
    EXPECT_TRUE(form->Option[1]->isChecked());
    EXPECT_TRUE(form->Option[4]->isChecked());
    EXPECT_TRUE(form->mnuDocumentacao->isEnabled());
    EXPECT_FALSE(form->mnuBMP->isVisible());
    EXPECT_FALSE(form->Frame5->isVisibleTo(form));
    EXPECT_EQ(form->Text1->text(), "45");
    EXPECT_EQ(form->Text2->text(), "90");
    EXPECT_EQ(form->Text1->maxLength(), 4);
    EXPECT_EQ(form->State().ViewKey, "AbsB");
    EXPECT_EQ(form->centralWidget()->size(), QSize(631, 407));

    // The red curve of slot B passes through 0° at the outer ring: (95, 10) mm.
    QImage image = form->ChartImageRef();
    // Pixels per millimetre: 9465 / 1440 × 25.4 ≈ 166.95 mm across, so the (95, 10) mm point is
    // scaled by width / 166.95 into the image.
    double px = image.width() / (9465.0 / 1440.0 * 25.4);
    QColor top = image.pixelColor(static_cast<int>(95 * px), static_cast<int>(10 * px));
    EXPECT_GT(top.red(), 150);
    EXPECT_LT(top.blue(), 120);

    // A second draw must reuse the window; ChartsDrawn staying at 1 proves the chart was not
    // rendered again.
    Draw(); // shown again, not loaded again
    EXPECT_EQ(main->Display(), form);
    EXPECT_EQ(form->State().ChartsDrawn, 1);
}

// The view key is read piece by piece: option 3 gives "3dB", both slots give "AB", and option 5
// appends "r".
TEST_F(Form5Test, OptionButtonsRedrawAndTheMenuCloses) {
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Open(main->mnuDiagB, kPatterns + "sector.ver");
    Form5* form = Draw();
    EXPECT_TRUE(form->Option[10]->isChecked());
    EXPECT_TRUE(form->Option[11]->isVisibleTo(form)); // hor + ver
    form->Option[5]->click();
    form->Option[3]->click();
    EXPECT_EQ(form->State().ViewKey, "3dBABr");
    EXPECT_TRUE(form->Option[5]->isChecked());
    EXPECT_FALSE(form->Option[4]->isChecked());
    form->Option[3]->click(); // a click on the selected option runs it again and keeps it selected
    EXPECT_TRUE(form->Option[3]->isChecked());

    // The offset is marked in both the button and the state, yet typing a new angle must still
    // clear the button.
    form->Option[6]->setChecked(true);
    form->State().At(DisplayOption::Offset).value = true;
    form->Text1->setText("30");
    EXPECT_FALSE(form->Option[6]->isChecked());

    // Millimetres become widget pixels at 96 per inch: 95 mm ≈ 359.1 px and 60 mm ≈ 226.8 px.
    // Moving the mouse there fills the readouts.
    QMouseEvent move(QEvent::MouseMove, QPointF(95 / (25.4 / 96), 60 / (25.4 / 96)), QPointF(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->Canvas, &move);
    EXPECT_EQ(form->Text7->text(), "180");
    EXPECT_EQ(form->Text6->text(), "-15.0");

    // To look at the window: ZORODOD_SCREENSHOTS=folder saves it there.
    if (const char* shots = std::getenv("ZORODOD_SCREENSHOTS")) form->grab().save(QString(shots) + "/Form5.png");

    // Redraw restores the defaults for two loaded slots: absolute scale, both slots, option 4.
    form->mnuRedesenha->trigger();
    EXPECT_EQ(form->State().ViewKey, "AbsAB");
    EXPECT_TRUE(form->Option[4]->isChecked());

    // The QPointer turns null only once the widget is deleted, so the deferred deletes are flushed
    // before the check; a window that was only hidden would fail it.
    QPointer<Form5> guard = form;
    form->mnuPrincipal->trigger();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

TEST_F(Form5Test, FunctionsShowTheirResultsAndTheOffsetBlinks) {
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Open(main->mnuDiagB, kPatterns + "sector.ver");
    Form5* form = Draw();
    form->Option[11]->click();
    EXPECT_TRUE(form->Frame5->isVisibleTo(form));
    EXPECT_EQ(form->Text3->text(), "---");
    EXPECT_EQ(form->Text5->text(), "12.79");

    form->Text1->setText("30");
    form->Option[6]->click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Ajuste EXATO na radial 30");
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 500);
    EXPECT_FALSE(form->Option[11]->isEnabled());
    // Each timer tick is called directly and swaps which of the two labels is visible, so two
    // ticks bring label 16 back.
    form->Timer1_Timer();
    EXPECT_TRUE(form->Label17->isVisibleTo(form));
    EXPECT_FALSE(form->Label16->isVisibleTo(form));
    form->Timer1_Timer();
    EXPECT_TRUE(form->Label16->isVisibleTo(form));
    EXPECT_EQ(form->Label16->text(), "OffSet em DiagA");

    // Choosing another option ends the blinking and hides its label.
    form->Option[5]->click();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->Label16->isVisibleTo(form));
    form->Option[7]->click();
    EXPECT_TRUE(form->Text8->isVisibleTo(form));
    EXPECT_TRUE(form->Text9->isVisibleTo(form));
    EXPECT_EQ(form->Text9->text(), "90");
    EXPECT_EQ(form->State().ViewKey, "AbsABlupa");
}

TEST_F(Form5Test, AClickOnTheChosenOptionDoesNothingAndDisabledOptionsLookIt) {
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Form5* form = Draw();
    form->Option[11]->click(); // "Parâmetros"
    ASSERT_TRUE(form->Frame5->isVisibleTo(form));
    // The chart count is saved here so the clicks on already chosen options can be shown to draw
    // nothing.
    int charts = form->State().ChartsDrawn;
    form->Option[11]->click(); // again: the results stay, nothing is redrawn
    EXPECT_TRUE(form->Frame5->isVisibleTo(form));
    EXPECT_TRUE(form->Option[11]->isChecked());
    form->Option[1]->click(); // the chosen scale
    EXPECT_EQ(form->State().ChartsDrawn, charts);
    EXPECT_TRUE(form->Frame5->isVisibleTo(form));

    platform.messages.clear();
    // The second click on the chosen offset must neither repeat the notice nor uncheck the button.
    form->Option[6]->click(); // "OffSet" 45: one turn, one notice
    form->Option[6]->click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(form->Option[6]->isChecked());
    // After an offset "Parâmetros" is disabled, and its label says so too.
    EXPECT_FALSE(form->Option[11]->isEnabled());
    EXPECT_FALSE(form->Label11->isEnabled());
    EXPECT_TRUE(form->Label6->isEnabled());

    // The angle and result boxes: no border, the text centred.
    for (QLineEdit* box : {form->Text1, form->Text2, form->Text3, form->Text4, form->Text5}) {
        // The box name is streamed into the failure so the message says which box broke the rule.
        EXPECT_FALSE(box->hasFrame()) << box->objectName().toStdString();
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << box->objectName().toStdString();
    }
}

// The window follows its slots when they change elsewhere: emptied, dropped or opened again, the
// next option click draws what the slots now hold, under their names; with no slot left it closes.
TEST_F(Form5Test, FollowsItsSlotsWhenTheyChangeElsewhere) {
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Open(main->mnuDiagB, kPatterns + "sector.ver");
    Form5* form = Draw();
    form->ClickOption(5); // rectangular, 3 dB/div: kept through the changes
    form->ClickOption(3);
    ASSERT_EQ(form->State().ViewKey, "3dBABr");

    // Emptying slot A keeps the rectangular 3 dB view, but the window falls back to B alone and
    // drops A from its title.
    main->mnuNovoA->trigger();
    EXPECT_EQ(form->windowTitle().toStdString(), " DiagB= " + kPatterns + "sector.ver");
    EXPECT_FALSE(form->Option[10]->isVisibleTo(form));
    EXPECT_FALSE(form->Option[8]->isVisibleTo(form));
    EXPECT_TRUE(form->Option[9]->isChecked());
    form->ClickOption(5);
    EXPECT_EQ(form->State().ViewKey, "3dBBr");

    // A dropped file fills slot A again, and the window offers the combined view and checks it.
    main->OpenDropped({kPatterns + "optimised.hor"}); // into slot A again
    EXPECT_EQ(form->windowTitle().toStdString(),
              " DiagA= " + kPatterns + "optimised.hor DiagB= " + kPatterns + "sector.ver");
    EXPECT_TRUE(form->Option[10]->isChecked());
    form->ClickOption(8);
    EXPECT_EQ(form->windowTitle().toStdString(), " DiagA= " + kPatterns + "optimised.hor");
    EXPECT_EQ(form->State().ViewKey, "3dBAr");

    QPointer<Form5> window = form;
    // With both slots emptied the main window no longer holds a display, and the next draw builds
    // a new one in default state.
    main->mnuNovoAB->trigger();
    EXPECT_EQ(main->Display(), nullptr);
    EXPECT_FALSE(window && window->isVisible());
    Open(main->mnuDiagA, kPatterns + "quadrants.hor");
    Form5* fresh = Draw(); // a new window, loaded with the slot
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->State().ViewKey, "AbsA");
}
