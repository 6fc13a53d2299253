#pragma once

#include <QString>

class QWidget;

namespace gloomveil::pellorin {

/// The host's side of the control library: finds the library in the program
/// folder, loads it as a plugin and asks it for a control by class name.
/// Every failure comes back as a text for the player, never as a crash.
class ControlLoader {
public:
    /// The library's name without the platform's prefix and suffix.
    static inline const QString LibraryName = QStringLiteral("pellorin");

    struct Result {
        QWidget* control = nullptr;
        /// Empty when control is set.
        QString error;
    };

    explicit ControlLoader(QString programFolder);

    /// A new control of className as a child of parent. The library stays
    /// loaded for the rest of the run, since its controls may still live.
    Result create(const QString& className, QWidget* parent) const;

private:
    QString m_programFolder;
};

} // namespace gloomveil::pellorin
