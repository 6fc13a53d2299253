/*
 * Turns a room's transport field into a RoomTransport and answers the two questions the screen
 * asks of one: whether it moves the player at once, and which button caption its type gives.
 */
#include "RoomTransport.h"

#include <QStringList>

#include <array>

namespace gloomveil {

std::optional<RoomTransport> parseRoomTransport(const QString& field) {
    if (field.isEmpty())
        return std::nullopt;
    RoomTransport transport;
    const qsizetype colon = field.indexOf(QLatin1Char(':'));
    // Without ":" the whole field is the type, which names no transport.
    transport.type = colon < 0 ? field : field.left(colon);
    const QString rest = colon < 0 ? QString() : field.mid(colon + 1);
    // Only a "~" brings a requirement and a refusal; without one, both stay empty and the whole
    // rest is the target.
    if (!rest.contains(QLatin1Char('~'))) {
        transport.target = rest;
        return transport;
    }
    // parts.value gives an empty string for a missing part, so "1:A~B" leaves the refusal empty;
    // parts past the third are dropped.
    const QStringList parts = rest.split(QLatin1Char('~'));
    transport.target = parts.value(0);
    transport.requirement = parts.value(1);
    transport.refusal = parts.value(2);
    return transport;
}

bool isImmediateTransport(const RoomTransport& transport) {
    return transport.type == QLatin1Char('0');
}

std::optional<QString> transportActionCaption(const RoomTransport& transport) {
    static const std::array<QLatin1StringView, 7> captions{
        QLatin1StringView("Climb"), QLatin1StringView("Down"), QLatin1StringView("Fly"),
        QLatin1StringView("Jump"),  QLatin1StringView("Swim"), QLatin1StringView("Swing"),
        QLatin1StringView("Up"),
    };
    if (transport.type.size() != 1)
        return std::nullopt;
    // Example: type "4" gives index 3, "Jump".
    const char16_t digit = transport.type.at(0).unicode();
    if (digit < u'1' || digit > u'7')
        return std::nullopt;
    return QString(captions[static_cast<std::size_t>(digit - u'1')]);
}

} // namespace gloomveil
