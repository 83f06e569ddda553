/*
 * Sets the whole application's Qt translation and default font.
 */
#include "qt/ProgramLook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorodod {

bool InstallPortugueseTranslation() {
    // The translator is parented to the application so it lives with it. When loading fails it is
    // deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void InstallProgramFont() {
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    // The 8 pt sans-serif hint applies where Liberation Sans is missing.
    font.setPointSizeF(8);
    QApplication::setFont(font);
}

} // namespace zorodod
