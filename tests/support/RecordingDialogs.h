#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QStringList>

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
        return answers.isEmpty() ? true : answers.takeFirst();
    }
    void messageBox(const QString& text) override { shown.append({text, false, 0, 0, true}); }
    void errorBox(const QString& text) override { shown.append({text, false, 0, 0, true, true}); }
    bool isFormLoaded(const QString& name) const override { return loadedForms.contains(name); }

    QStringList texts() const {
        QStringList result;
        for (const Shown& s : shown)
            result.append(s.text);
        return result;
    }

    QList<Shown> shown;
    QList<bool> answers;
    QStringList loadedForms;
};

} // namespace gloomveil::test
