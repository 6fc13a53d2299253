// gloomveil-assetgen: draws, synthesises, writes and signs the program folder.
#include "AssetGenerator.h"
#include "ContactSheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

// Either lays out an existing program folder as a contact sheet or runs the generator. It exits
// with 2 on a usage error, 1 when the sheet or the run fails, and 0 on success.
int main(int argc, char* argv[]) {
    using namespace gloomveil::assetgen;
    // QFont and the text drawing used by the painters need a QGuiApplication to exist before any
    // painting starts.
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes the program folder: pictures, sounds, shooter data, key and signatures."));
    parser.addHelpOption();
    const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                        QStringLiteral("The program folder to fill."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption privateKeyDir(QStringLiteral("private-key-dir"),
                                           QStringLiteral("Where the private key is kept."),
                                           QStringLiteral("DIR"));
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral("Make only these families: resources, images, animation, sounds, shooter."),
        QStringLiteral("LIST"));
    const QCommandLineOption contactSheet(
        QStringLiteral("contact-sheet"),
        QStringLiteral("Lay out the program folder's pictures in one PNG instead of generating."),
        QStringLiteral("FILE"));
    // The cell size defaults to ContactSheet::defaultCell and the column count to 12; both are
    // parsed with toInt, which yields 0 for non-numeric input.
    const QCommandLineOption sheetCell(
        QStringLiteral("sheet-cell"), QStringLiteral("Contact sheet: the size of each cell."),
        QStringLiteral("PIXELS"), QString::number(ContactSheet::defaultCell));
    const QCommandLineOption sheetColumns(QStringLiteral("sheet-columns"),
                                          QStringLiteral("Contact sheet: pictures per row."),
                                          QStringLiteral("COUNT"), QStringLiteral("12"));
    parser.addOptions({programDir, privateKeyDir, only, contactSheet, sheetCell, sheetColumns});
    // process prints help and exits by itself for --help or an unknown option.
    parser.process(application);

    if (!parser.isSet(programDir)) {
        std::fputs("--program-dir is required\n", stderr);
        return 2;
    }
    const QDir program(parser.value(programDir));
    // Contact-sheet mode returns before the key directory is checked, so it needs only
    // --program-dir.
    if (parser.isSet(contactSheet)) {
        const QImage sheet =
            ContactSheet(parser.value(sheetCell).toInt(), parser.value(sheetColumns).toInt())
                .render(program);
        // A null image, which render can return, counts as a failure just like a failed save.
        if (sheet.isNull() || !sheet.save(parser.value(contactSheet), "PNG")) {
            std::fputs("cannot make the contact sheet\n", stderr);
            return 1;
        }
        return 0;
    }
    if (!parser.isSet(privateKeyDir)) {
        std::fputs("--private-key-dir is required\n", stderr);
        return 2;
    }
    // families starts empty and is filled only when --only is given.
    AssetGenerator::Options options{program, QDir(parser.value(privateKeyDir)), {}};
    if (parser.isSet(only) &&
        !AssetGenerator::parseFamilies(parser.value(only), options.families)) {
        std::fputs("unknown family in --only\n", stderr);
        return 2;
    }
    AssetGenerator generator(options);
    const bool made = generator.run();
    // Collected errors are printed whether or not the run succeeded.
    for (const QString& error : generator.errors())
        std::fprintf(stderr, "assetgen: %s\n", qPrintable(error));
    return made ? 0 : 1;
}
