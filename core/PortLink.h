#pragma once

namespace gloomveil {

/// How a lower layer reaches a port whose implementation comes and goes (a
/// window of an upper layer that is loaded later): the link is handed in at
/// construction, the upper layer attaches its implementation while it
/// exists. Null means "not there", and each caller says what it does then.
template <typename Port> class PortLink {
public:
    Port* get() const { return m_port; }
    void attach(Port& port) { m_port = &port; }
    void detach() { m_port = nullptr; }

private:
    Port* m_port = nullptr;
};

} // namespace gloomveil
