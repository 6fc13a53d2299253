#include "ClientContext.h"

namespace gloomveil {

ClientContext::ClientContext(const QStringList& arguments, HomeFolder home)
    : m_core(std::move(home), m_dialogs, m_shell)
    , m_motion(MotionSettings::load(arguments,
                                    m_core.home().filePath(QStringLiteral("settings.ini")))) {}

ClientContext::~ClientContext() = default;

void ClientContext::start() {
    m_core.dispatcher().start();
}

} // namespace gloomveil
