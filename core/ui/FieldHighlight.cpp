/*
 * Colours an entry field's text and ground through its palette, with one pair of colours for a
 * focused field and one for a field without the focus; a null field is ignored.
 */
#include "FieldHighlight.h"

#include "Twips.h"

#include <QPalette>
#include <QWidget>

namespace gloomveil {

namespace {

// The colours are written 0x00BBGGRR and go through colorFromBgr. Text and WindowText both get the
// foreground, so edit boxes and labels alike take it.
void setFieldColours(QWidget* field, std::uint32_t fore, std::uint32_t back) {
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, colorFromBgr(fore));
    palette.setColor(QPalette::WindowText, colorFromBgr(fore));
    palette.setColor(QPalette::Base, colorFromBgr(back));
    field->setPalette(palette);
}

} // namespace

void HighlightField(QWidget* field) {
    setFieldColours(field, 0x800000, 0xFFC0C0);
}

void UnhighlightField(QWidget* field) {
    setFieldColours(field, 0x021881, 0xFFFFFF);
}

} // namespace gloomveil
