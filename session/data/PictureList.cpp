/*
 * Stores pictures in the order they were added, plus a map from key to the picture's 1-based
 * number.
 */
#include "PictureList.h"

namespace gloomveil {

void PictureList::add(const QPixmap& picture, const QString& key) {
    m_pictures.append(picture);
    // After the append, count() is the new picture's number; a key used twice points to the later
    // picture.
    if (!key.isEmpty())
        m_keys.insert(key, count());
}

void PictureList::clear() {
    m_pictures.clear();
    m_keys.clear();
}

QPixmap PictureList::picture(int n) const {
    return n >= 1 && n <= count() ? m_pictures.at(n - 1) : QPixmap();
}

QPixmap PictureList::picture(const QString& key) const {
    // An unknown key yields 0, which is out of range, so the result is a null picture.
    return picture(m_keys.value(key, 0));
}

} // namespace gloomveil
