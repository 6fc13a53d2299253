#pragma once

namespace gloomveil::pellorin {

/// The control's public settings with their defaults. Lengths are twips.
struct TellarineSettings {
    int NumberofLines = 30;
    int LinesOnScreen = 20;
    int MessageHeight = 230;
    int MessageWidth = 4515;
    int MessageLeft = 0;
    int VerticalScrollSpeed = 1;
    int HorizontalScrollSpeed = 200;

    /// Distance between two consecutive lines.
    int linePitch() const { return MessageHeight + 25; }
    int viewportHeight() const { return LinesOnScreen * MessageHeight; }
    int stripHeight() const { return 3 * NumberofLines * MessageHeight + MessageHeight; }

    /// True when counts and steps are positive and every length the layout
    /// derives from them stays within the 16-bit range it is defined in. A
    /// zero step would never finish a slide; a zero count leaves no cell.
    bool isUsable() const;
};

} // namespace gloomveil::pellorin
