/*
 * Shows the Play for Gold dialog: a frameless, fixed-size window with the current record's score,
 * holder and date, and Play and Exit buttons that accept or reject it. The constructor builds the
 * labels and starts a one-shot timer. firstTick then runs the loader once the dialog is up,
 * enables the buttons and shows any load errors in one message box. paintEvent draws the sky,
 * banner and frame behind the labels.
 */
#include "frmPlaySpaceShooter.h"

#include "GameStyle.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace gloomveil::shooter {

namespace {

constexpr int Width = 440;
constexpr int Height = 300;

// Labels use plain text, so a record's name or date is shown as typed and never read as markup.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  int pointSize, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

frmPlaySpaceShooter::frmPlaySpaceShooter(const HighScoreRecord& record, const QImage& banner,
                                         const QImage& logo, Loader load, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_load(std::move(load))
    , m_banner(banner) {
    setObjectName(QStringLiteral("frmPlaySpaceShooter"));
    setWindowTitle(QStringLiteral("Play for Gold"));
    setFixedSize(Width, Height);
    setStyleSheet(style::themed(QStringLiteral("QLabel { color: @text; background: transparent; }"
                                               "QLabel#lblTitle { color: @title; }"
                                               "QLabel#lblHighScore { color: @bright; }")) +
                  style::buttonRules());

    textLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Play for Gold"),
              QRect(20, 84, 320, 30), 17, true);
    auto* tagline = textLabel(this, QStringLiteral("lblTagline"),
                              QStringLiteral("Play Space Shooter and get the high score to win 1000 Gold"),
                              QRect(20, 114, 320, 40), 9, false);
    tagline->setWordWrap(true);
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    // 1005 twips wide, the logo's own height.
    const int logoWidth = twipsToPixels(1005);
    // The logo sits 24 pixels from the right edge; with no logo the box is square and left empty.
    image1->setGeometry(Width - logoWidth - 24, 86, logoWidth, logo.isNull() ? logoWidth : logo.height());
    if (!logo.isNull())
        image1->setPixmap(QPixmap::fromImage(logo.scaledToWidth(logoWidth, Qt::SmoothTransformation)));

    m_lblHighScore = textLabel(this, QStringLiteral("lblHighScore"),
                               QStringLiteral("High Score: ") + QString::number(record.target),
                               QRect(20, 166, 400, 26), 13, true);
    m_lblHighScoreUser = textLabel(this, QStringLiteral("lblHighScoreUser"),
                                   QStringLiteral("Achieved By: ") + record.name,
                                   QRect(20, 194, 400, 22), 10, false);
    m_lblHighScoreDate = textLabel(this, QStringLiteral("lblHighScoreDate"),
                                   QStringLiteral("Date: ") + record.date, QRect(20, 216, 400, 22),
                                   10, false);

    m_cmdOK = new QPushButton(QStringLiteral("Play"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Both buttons sit 48 pixels above the bottom, 104 wide: Play at x 196 and Exit at x 312.
    m_cmdOK->setGeometry(Width - 2 * 110 - 24, Height - 48, 104, 32);
    m_cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(Width - 110 - 18, Height - 48, 104, 32);
    // The buttons stay disabled until firstTick has run the loader, so neither can be pressed
    // while loading.
    for (QPushButton* b : {m_cmdOK, m_cmdCancel})
        b->setEnabled(false);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A 1 ms single-shot timer defers loading to the event loop, so the constructor returns and
    // the dialog can show first.
    m_timer1.setInterval(1);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &frmPlaySpaceShooter::firstTick);
    m_timer1.start();
}

void frmPlaySpaceShooter::firstTick() {
    // Pending events are handled before and after the load so the dialog is painted around it.
    QCoreApplication::processEvents();
    const QList<LoadError> errors = m_load ? m_load() : QList<LoadError>{};
    QCoreApplication::processEvents();
    for (QPushButton* b : {m_cmdOK, m_cmdCancel})
        b->setEnabled(true);
    if (errors.isEmpty())
        return;
    // Reported once, the first error's number in the title.
    const LoadError& first = errors.first();
    // Each description gets its own line after the number, and the box is plain text and modal to
    // this dialog.
    QStringList lines;
    for (const LoadError& e : errors)
        lines << e.description;
    const QString number = QString::number(first.number);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error: ") + number,
                    QStringLiteral("Error: ") + number + QLatin1Char('\n') + lines.join(QLatin1Char('\n')),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void frmPlaySpaceShooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, Height);
    ground.setColorAt(0, QColor(14, 16, 40));
    ground.setColorAt(1, QColor(4, 4, 12));
    painter.fillRect(rect(), ground);
    // A few fixed stars, so the ground reads as the sky the game is set in.
    painter.setPen(QColor(200, 210, 255, 150));
    // The star pattern is computed rather than random, so each repaint places the same 60 stars,
    // all below the top 70 pixels.
    for (int k = 0; k < 60; ++k)
        painter.drawPoint((k * 97 + 13) % Width, 70 + (k * 61 + 29) % (Height - 70));
    // The banner is centred horizontally, 12 pixels from the top, at its own size.
    if (!m_banner.isNull())
        painter.drawImage(QRect((Width - m_banner.width()) / 2, 12, m_banner.width(),
                                m_banner.height()),
                          m_banner);
    // Draws a 2 pixel gold border, then a rule at y 158 between the tagline and the record lines.
    painter.setPen(QPen(style::colour(style::Colour::Gold), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    painter.setPen(QPen(style::colour(style::Colour::Edge), 1));
    painter.drawLine(20, 158, Width - 20, 158);
}

} // namespace gloomveil::shooter
