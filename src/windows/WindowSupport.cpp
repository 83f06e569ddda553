#include "windows/WindowSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zorodod {

void CentreOnScreen(QWidget& window, Platform& platform) {
    ScreenSize screen = platform.Screen();
    QSize size = window.frameGeometry().size();
    if (size.isEmpty()) size = window.size();
    window.move((screen.width - size.width()) / 2, (screen.height - size.height()) / 2);
}

QString ExamplesFolder() {
    const QString candidates[] = {
        QCoreApplication::applicationDirPath() + "/../share/zorodod/examples",
#ifdef ZORODOD_EXAMPLES_DIR
        QStringLiteral(ZORODOD_EXAMPLES_DIR),
#endif
    };
    for (const QString& folder : candidates)
        if (QFileInfo(folder).isDir()) return QDir(folder).absolutePath();
    return QDir::homePath();
}

} // namespace zorodod
