#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace gloomveil::test {

/// Dialogs that record what they were asked to show and answer at once, for
/// tests of the protocol layers below the windows.
class RecordingDialogs : public UserDialogs {
public:
    struct Shown {
        QString text;
        bool yesNo = false;
        int offsetX = 0;
        int offsetY = 0;
        bool plainBox = false;
        bool errorIcon = false;
    };

    bool showMessage(const QString& text, bool yesNo, int offsetX, int offsetY) override {
        shown.append({text, yesNo, offsetX, offsetY, false});
        runWhileShown();
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void messageBox(const QString& text) override {
        shown.append({text, false, 0, 0, true});
        runWhileShown();
    }
    void errorBox(const QString& text) override {
        shown.append({text, false, 0, 0, true, true});
        runWhileShown();
    }
    bool questionBox(const QString& text) override {
        shown.append({text, true, 0, 0, true});
        runWhileShown();
        return answers.isEmpty() ? true : answers.takeFirst();
    }

    QStringList texts() const {
        QStringList result;
        for (const Shown& s : shown)
            result.append(s.text);
        return result;
    }

    QList<Shown> shown;
    QList<bool> answers;
    /// Runs while the next dialog is up, as a real dialog's own event loop
    /// would let things happen; used once.
    std::function<void()> whileShown;

private:
    void runWhileShown() {
        if (!whileShown)
            return;
        const std::function<void()> action = std::move(whileShown);
        whileShown = nullptr;
        action();
    }
};

} // namespace gloomveil::test
