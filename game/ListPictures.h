#pragma once

#include "PictureList.h"

#include <QPixmap>
#include <QString>

namespace gloomveil {

/// The image store's lists the list pages draw from.
struct ListPictures {
    const PictureList& items; ///< imgItems: room and carried items
    const PictureList& small; ///< imgSmall: people
    const PictureList& misc;  ///< imgMisc: 1 is the skull over a dead person

    static constexpr int SkullPicture = 1;

    /// A picture number as the server writes it; 0 (no picture) when the
    /// text is no number or out of range.
    static int numberOf(const QString& text);
};

} // namespace gloomveil
