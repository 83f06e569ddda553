// The Qt side of the platform with real dialogs, answered by a timer as a person would.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/FileFilters.h"
#include "qt/QtPlatform.h"
#include "support/TestSupport.h"
#include "text/TextCodec.h"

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

// Every filter of the program on a real file dialog, over a folder that holds one file of each
// extension: each filter lists exactly the files its patterns name.
TEST(QtPlatformTest, EveryFilterListsTheFilesItsPatternsName) {
    test::TempDir dir;
    const QStringList files = {"f.adf", "f.ant", "f.az",  "f.csv", "f.el",  "f.hor", "f.msi",
                               "f.nsm", "f.pat", "f.pln", "f.txt", "f.ver", "f.xyz"}; // in sorted order
    for (const QString& name : files) test::WriteFile(dir.File(name.toStdString()), "x");
    for (const char* filter : AllFileFilters()) {
        std::vector<std::string> parts = SplitAt(filter, '|');
        QtPlatform platform(QString::fromStdString(dir.Path().string()));
        OnNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            auto* view = dialog->findChild<QListView*>("listView");
            ASSERT_TRUE(model && view);
            const QStringList filters = dialog->nameFilters();
            for (int i = 0; i < filters.size(); ++i) {
                QStringList expected;
                for (const std::string& pattern : SplitAt(parts.at(2 * i + 1), ';'))
                    for (const QString& name : files)
                        if (pattern == "*.*" || name.endsWith(QString::fromStdString(pattern.substr(1))))
                            expected << name;
                expected.removeDuplicates();
                expected.sort(); // as the list is read
                dialog->selectNameFilter(filters[i]);
                // The folder is read in the background: wait until the list settles on the files.
                QStringList listed;
                QElapsedTimer waited;
                waited.start();
                do {
                    QCoreApplication::processEvents();
                    QThread::msleep(5);
                    listed.clear();
                    QModelIndex root = view->rootIndex();
                    for (int row = 0; row < model->rowCount(root); ++row)
                        listed << model->index(row, 0, root).data().toString();
                    listed.sort();
                } while (listed != expected && waited.elapsed() < 5000);
                EXPECT_EQ(listed.join(" ").toStdString(), expected.join(" ").toStdString()) << filters[i].toStdString();
            }
            dialog->reject();
        });
        platform.OpenFileDialog({filter, 1, {}, {}});
    }
}

// The print dialog offers again what it was given last: the printer or file, and the copies.
TEST(QtPlatformTest, ThePrintDialogRemembersItsChoices) {
    test::TempDir dir;
    QtPlatform platform("/tmp");
    const QString pdf = QString::fromStdString(dir.File("folha.pdf"));
    OnNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        auto* copies = dialog->findChild<QSpinBox*>("copies");
        ASSERT_TRUE(printers && file && copies);
        printers->setCurrentIndex(printers->count() - 1); // "Imprimir para arquivo (PDF)", after any queue
        file->setText(pdf);
        copies->setValue(3); // after the printer: choosing one sets its own defaults
        dialog->accept();
    });
    std::unique_ptr<PrintDocument> first = platform.ShowPrinter();
    ASSERT_NE(first, nullptr);
    first.reset();
    int copiesShown = 0;
    QString fileShown;
    OnNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
        copiesShown = dialog->findChild<QSpinBox*>("copies")->value();
        fileShown = dialog->printer()->outputFileName();
        dialog->reject();
    });
    EXPECT_EQ(platform.ShowPrinter(), nullptr);
    EXPECT_EQ(copiesShown, 3);
    EXPECT_EQ(fileShown, pdf);
}
