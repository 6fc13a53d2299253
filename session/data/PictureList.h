#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>

namespace gloomveil {

/// A picture list of the image store: pictures numbered from 1 in the order
/// they were added, some also reachable by a key ("grey").
class PictureList {
public:
    /// Adds a picture as the next number; a null picture keeps its number.
    void add(const QPixmap& picture, const QString& key = {});
    void clear();

    int count() const { return static_cast<int>(m_pictures.size()); }
    /// Picture number n (1-based); a null picture outside the list.
    QPixmap picture(int n) const;
    /// The picture added with that key; a null picture for an unknown key.
    QPixmap picture(const QString& key) const;
    bool hasKey(const QString& key) const { return m_keys.contains(key); }

private:
    QList<QPixmap> m_pictures;
    QHash<QString, int> m_keys;
};

} // namespace gloomveil
