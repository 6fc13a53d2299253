#include "MessageService.h"

#include "Conversions.h"
#include "GameStyle.h"
#include "LineBreaks.h"
#include "SoundPlayer.h"
#include "Twips.h"
#include "frmMessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace gloomveil {

QPoint messagePlacement(const QRect& main, int offsetX, int offsetY) {
    // The left edge halves the window's left as well as its width; kept as
    // the dialog has always been placed.
    const int left = offsetX != 0 ? main.x() + offsetX : main.x() / 2 + main.width() / 2;
    const int top = offsetY != 0 ? main.y() + offsetY : main.y() + main.height() / 2;
    return {left, top};
}

bool MessageService::showMessage(const QString& text, bool yesNo, int offsetX, int offsetY) {
    frmMessage dialog(m_mainWindow, m_gameScreen);
    dialog.prepare(TrimOrEmpty(text), yesNo);

    if (m_mainWindow) {
        const QPoint place =
            messagePlacement(rectInTwips(m_mainWindow->frameGeometry()), offsetX, offsetY);
        dialog.move(twipsToPixels(place.x()), twipsToPixels(place.y()));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }

    dialog.setOnActivated([this] {
        // A missing sound must not keep the message from the player.
        if (m_sounds)
            m_sounds->playCue(QStringLiteral("message.wav"));
    });
    dialog.exec();
    return dialog.answer();
}

void MessageService::messageBox(const QString& text) {
    showBox(text, false);
}

void MessageService::errorBox(const QString& text) {
    showBox(text, true);
}

bool MessageService::questionBox(const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Gloomveil"), QString(),
                    QMessageBox::Yes | QMessageBox::No, m_mainWindow);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setStyleSheet(style::dialogSheet());
    box.setTextFormat(Qt::PlainText);
    box.setText(displayLineBreaks(text));
    box.setProperty("messageText", text);
    return box.exec() == QMessageBox::Yes;
}

void MessageService::showBox(const QString& text, bool error) {
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QStringLiteral("Gloomveil"), QString(), QMessageBox::Ok, m_mainWindow);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Its own sheet: the main window's light text must not land on the
    // system's light ground.
    box.setStyleSheet(style::dialogSheet());
    box.setTextFormat(Qt::PlainText);
    box.setText(displayLineBreaks(text));
    box.setProperty("messageText", text);
    box.exec();
}

} // namespace gloomveil
