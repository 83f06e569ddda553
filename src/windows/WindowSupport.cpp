#include "windows/WindowSupport.h"

#include <algorithm>

#include <QPushButton>

#include <QImage>
#include <QPainter>

#include "qt/PainterSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

#include "graphics/DrawingSurface.h"

namespace zorodod {

void CentreOnScreen(QWidget& window, Platform& platform) {
    ScreenSize screen = platform.Screen();
    // Larger than the screen: as small as its layout lets it, within the screen where it can.
    if (screen.width > 0 && screen.height > 0 && (window.width() > screen.width || window.height() > screen.height))
        window.resize(std::min(window.width(), screen.width), std::min(window.height(), screen.height));
    QSize size = window.frameGeometry().size();
    if (size.isEmpty()) size = window.size();
    // Centred, and never with its title bar above or left of the screen.
    window.move(std::max(0, (screen.width - size.width()) / 2), std::max(0, (screen.height - size.height()) / 2));
}

QString ExamplesFolder() {
    // Beside the program's own folder, as installed (bin/../share/zorodod) and in the build tree.
    QString folder = QCoreApplication::applicationDirPath() + "/../share/zorodod/examples";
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

void LimitTyping(QLineEdit* box, int limit) {
    box->setMaxLength(32767); // setText would cut at the limit: an edit past it is undone instead
    auto before = std::make_shared<QString>(box->text());
    // textEdited (the user's edits only) comes before textChanged: `before` is still the text as
    // it was. textChanged reads the box, which an undone edit has already put back.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, before, limit](const QString& text) {
        if (text.size() <= limit || text.size() <= before->size()) return;
        int cursor = box->cursorPosition() - static_cast<int>(text.size() - before->size());
        box->setText(*before);
        box->setCursorPosition(std::max(0, cursor));
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box, before] { *before = box->text(); });
}

QFont FixedPitchFont(double points) {
    QFont font(kFixedPitchFace);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

} // namespace zorodod

namespace zorodod {

QPixmap PolarPicture(int pixels, double pixelRatio,
                     const std::function<void(DrawingSurface&, const ChartFrame&)>& draw) {
    QImage image(static_cast<int>(pixels * pixelRatio), static_cast<int>(pixels * pixelRatio), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const ChartFrame& frame = ScreenFrame();
        double span = 2 * frame.angleLabelRadius + 12; // the chart with its angle labels, in millimetres
        double dpi = pixels / (span / 25.4);
        painter.translate(pixels / 2.0 - frame.centreX * dpi / 25.4, pixels / 2.0 - frame.centreY * dpi / 25.4);
        PainterSurface surface(painter, dpi, 1, QSizeF(pixels, pixels));
        draw(surface, frame);
    }
    return QPixmap::fromImage(image);
}

void NoDefaultButton(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace zorodod
