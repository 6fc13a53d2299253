/*
 * Keeps the waiting chat sessions in arrival order with a line count for each, and emits changed
 * after each edit so that the buttons and the more label can be redrawn from tag, caption and
 * moreVisible.
 */
#include "NewMessageStrip.h"

namespace gloomveil {

void NewMessageStrip::AddNewMessageTag(const QString& sChatFrom) {
    // A session already waiting keeps its place and only its count rises.
    const qsizetype index = indexOf(sChatFrom);
    if (index >= 0)
        ++m_waiting[index].lines;
    else
        m_waiting.append({sChatFrom, 1});
    emit changed();
}

QString NewMessageStrip::tag(int k) const {
    return buttonVisible(k) ? m_waiting.at(k).name : QString();
}

QString NewMessageStrip::caption(int k) const {
    if (!buttonVisible(k))
        return {};
    const Waiting& waiting = m_waiting.at(k);
    // 12 lines from "Bartholomew" read "12 Barth".
    return QString::number(waiting.lines) + QLatin1Char(' ') + waiting.name.left(5);
}

QString NewMessageStrip::take(int k) {
    // Checked against all waiting sessions, not only the four with buttons.
    if (k < 0 || k >= m_waiting.size())
        return {};
    const QString name = m_waiting.takeAt(k).name;
    emit changed();
    return name;
}

void NewMessageStrip::removeNamed(const QString& name) {
    const qsizetype index = indexOf(name);
    if (index >= 0)
        take(static_cast<int>(index));
}

void NewMessageStrip::clear() {
    m_waiting.clear();
    emit changed();
}

qsizetype NewMessageStrip::indexOf(const QString& name) const {
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        // Exact, case-sensitive match of the name.
        if (m_waiting.at(i).name == name)
            return i;
    }
    return -1;
}

} // namespace gloomveil
