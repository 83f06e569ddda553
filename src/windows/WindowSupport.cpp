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

void BindText(QLineEdit* box, const bool& syncing, std::function<void(const std::string&)> changed) {
    QObject::connect(box, &QLineEdit::textChanged, box, [&syncing, changed = std::move(changed)](const QString& text) {
        if (!syncing) changed(text.toStdString());
    });
}

void OnChoose(QAbstractButton* button, std::function<bool()> chosen, std::function<void()> choose) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, chosen = std::move(chosen), choose = std::move(choose)] {
                         if (chosen()) button->setChecked(true);
                         else choose();
                     });
}

} // namespace zorodod
