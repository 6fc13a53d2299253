/*
 * Hosts the scrolling-messages control in a test window. The constructor makes the vertical layout
 * first, because createControl and createInputs both add to it. A control that fails to load
 * leaves an error label and disabled inputs. Typed lines and numbered bursts go through
 * TellarineInterface::AddText with a colour. A 100 ms timer shows the control's queued-message
 * count.
 */
#include "DemoWindow.h"

#include "ControlLoader.h"
#include "TellarineInterface.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace gloomveil::pellorin {

namespace {

// A combo-box caption paired with the colour value given to AddText.
struct NamedColour {
    const char* name;
    qint32 bgr;
};

// 0x00BBGGRR, as the client passes them.
constexpr std::array<NamedColour, 6> Colours{{{"Red (default)", 255},
                                              {"Green", 0x008000},
                                              {"Blue", 16711680},
                                              {"Purple", 0x800080},
                                              {"Orange", 0x0080FF},
                                              {"Black", 0}}};

} // namespace

DemoWindow::DemoWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Pellorin demo"));
    new QVBoxLayout(this);
    createControl(programFolder);
    createInputs();
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &DemoWindow::refreshPending);
    refresh->start(100);
}

void DemoWindow::createControl(const QString& programFolder) {
    const ControlLoader::Result loaded =
        ControlLoader(programFolder).create(TellarineClassName, this);
    // When loading fails, m_control and m_messages stay null; hasControl is then false and the
    // inputs built next are disabled.
    if (!loaded.control) {
        auto* error = new QLabel(loaded.error, this);
        error->setObjectName(QStringLiteral("lblError"));
        error->setWordWrap(true);
        layout()->addWidget(error);
        return;
    }
    m_control = loaded.control;
    m_control->setObjectName(QStringLiteral("Tellarine1"));
    // When the widget does not implement the interface, this is null: the control is shown, but no
    // text can be sent.
    m_messages = qobject_cast<TellarineInterface*>(m_control);
    layout()->addWidget(m_control);
}

void DemoWindow::createInputs() {
    auto* row = new QHBoxLayout;
    m_line = new QLineEdit(this);
    m_line->setPlaceholderText(QStringLiteral("Type a line and press Enter"));
    m_colour = new QComboBox(this);
    for (const NamedColour& colour : Colours)
        m_colour->addItem(QLatin1String(colour.name), colour.bgr);
    auto* add = new QPushButton(QStringLiteral("Add"), this);
    row->addWidget(m_line, 1);
    row->addWidget(m_colour);
    row->addWidget(add);

    auto* burstRow = new QHBoxLayout;
    m_burstSize = new QSpinBox(this);
    m_burstSize->setRange(1, 20000);
    m_burstSize->setValue(25);
    auto* burst = new QPushButton(QStringLiteral("Send burst"), this);
    m_pending = new QLabel(this);
    burstRow->addWidget(m_burstSize);
    burstRow->addWidget(burst);
    burstRow->addWidget(m_pending, 1);

    // The layout is the QVBoxLayout made in the constructor.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addLayout(row);
    box->addLayout(burstRow);

    connect(m_line, &QLineEdit::returnPressed, this, &DemoWindow::sendTypedLine);
    connect(add, &QPushButton::clicked, this, &DemoWindow::sendTypedLine);
    connect(burst, &QPushButton::clicked, this, [this] { sendBurst(m_burstSize->value()); });
    const bool usable = hasControl();
    for (QWidget* input :
         {static_cast<QWidget*>(m_line), static_cast<QWidget*>(add), static_cast<QWidget*>(burst)})
        input->setEnabled(usable);
}

void DemoWindow::sendTypedLine() {
    // Nothing is sent without the interface, or when the line is empty.
    if (!m_messages || m_line->text().isEmpty())
        return;
    m_messages->AddText(m_line->text(), chosenColour());
    m_line->clear();
}

void DemoWindow::sendBurst(int count) {
    if (!m_messages)
        return;
    // Each burst gets the next number, starting at 1, so lines from separate bursts can be told
    // apart.
    const int burst = ++m_burstsSent;
    for (int i = 1; i <= count; ++i) {
        const NamedColour& colour = Colours[static_cast<std::size_t>(i - 1) % Colours.size()];
        m_messages->AddText(QStringLiteral("Burst %1, line %2 of %3 (%4)")
                                .arg(burst)
                                .arg(i)
                                .arg(count)
                                .arg(QLatin1String(colour.name)),
                            colour.bgr);
    }
}

int DemoWindow::pendingMessages() const {
    // Read as a dynamic property; with no control, or a property that is not a number, the result
    // is 0.
    return m_control ? m_control->property("lTotalQueued").toInt() : 0;
}

void DemoWindow::refreshPending() {
    m_pending->setText(QStringLiteral("Waiting to be shown: %1").arg(pendingMessages()));
}

qint32 DemoWindow::chosenColour() const {
    // The selected item's data holds the colour value.
    return m_colour->currentData().toInt();
}

} // namespace gloomveil::pellorin
