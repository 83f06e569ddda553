// The Qt side of the platform with real dialogs, answered by a timer as a person would.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "qt/QtPlatform.h"
#include "support/TestSupport.h"

using namespace zorodod;

namespace {

// Runs `act` on the next modal dialog as soon as it shows.
template <typename Dialog, typename Act> void OnNextDialog(Act act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

} // namespace

TEST(QtPlatformTest, MessageBoxButtonsSpeakPortuguese) {
    QtPlatform platform("/tmp");
    QStringList texts;
    OnNextDialog<QMessageBox>([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) texts << button->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    MessageAnswer answer = platform.MessageBox("Escrever sobre o arquivo já existente?", "Zorodod",
                                               MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::No);
    EXPECT_EQ(answer, MessageAnswer::No);
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Cancelar", "Não", "Sim"}));
    OnNextDialog<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->buttons().first()->text().remove('&'), "OK");
        box->buttons().first()->click();
    });
    platform.MessageBox("Arquivo gerado com sucesso!", "Conversão EDX OK", MessageIcon::None, MessageButtons::Ok,
                        MessageAnswer::Ok);
}

TEST(QtPlatformTest, ASavedNameGetsTheSelectedFiltersExtension) {
    test::TempDir dir;
    QtPlatform platform(QString::fromStdString(dir.Path().string()));
    OnNextDialog<QFileDialog>([](QFileDialog* dialog) {
        dialog->selectNameFilter(dialog->nameFilters().at(1)); // "*.ver"
        dialog->selectFile("novo");
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection); // as "Salvar" does
    });
    std::optional<std::string> chosen = platform.SaveFileDialog(
        {"Arquivos horizontal (*.hor)|*.hor|Arquivos vertical (*.ver)|*.ver", 1, "", "Salva Diagrama"});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.File("novo.ver"));
}
