/*
 * Builds every generated asset of the program folder. run() makes one AssetWriter and calls the
 * make step of each chosen family in a fixed order. Each step paints pictures, synthesizes sounds
 * or builds level text, then hands the bytes to the writer under a relative path from AssetLayout.
 * After all steps, run() collects the writer's errors and file count. When the Resources family is
 * chosen, it then signs every picture the writer recorded as signed. Errors from all stages end up
 * in m_errors, and any error makes run() return false.
 */
#include "AssetGenerator.h"

#include "ApplicationIconPainter.h"
#include "AssetLayout.h"
#include "AssetWriter.h"
#include "BackdropPainter.h"
#include "EffectPainter.h"
#include "EnemyPainter.h"
#include "IconPainter.h"
#include "ItemPainter.h"
#include "MapTilePainter.h"
#include "PictureSigner.h"
#include "PortraitPainter.h"
#include "ShipPainter.h"
#include "ShooterLevel.h"
#include "ShooterPanelPainter.h"
#include "SkyPainter.h"
#include "SoundSynth.h"
#include "SpaceBackdropPainter.h"
#include "TitleAnimationPainter.h"
#include "WavWriter.h"

#include <QHash>

namespace gloomveil::assetgen {

AssetGenerator::AssetGenerator(Options options)
    : m_options(std::move(options)) {}

// Splits on commas, skipping empty parts, then trims and lowercases each name before the lookup,
// so "Images, SOUNDS" gives {Images, Sounds}. An unknown name returns false at once, but families
// inserted before it stay in the set: "images,x" leaves Images in the set and returns false. An
// empty list returns true and inserts nothing, which wants() reads as every family.
bool AssetGenerator::parseFamilies(const QString& list, QSet<Family>& families) {
    static const QHash<QString, Family> names{{QStringLiteral("resources"), Family::Resources},
                                              {QStringLiteral("images"), Family::Images},
                                              {QStringLiteral("animation"), Family::Animation},
                                              {QStringLiteral("sounds"), Family::Sounds},
                                              {QStringLiteral("shooter"), Family::Shooter}};
    for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto found = names.constFind(name.trimmed().toLower());
        if (found == names.constEnd())
            return false;
        families.insert(*found);
    }
    return true;
}

// An empty set selects every family, so a run with no list makes everything.
bool AssetGenerator::wants(Family family) const {
    return m_options.families.isEmpty() || m_options.families.contains(family);
}

// The writer is shared by all steps, so its file count and signed-picture list cover the whole
// run.
bool AssetGenerator::run() {
    AssetWriter writer(m_options.programDir);
    if (wants(Family::Resources))
        makeResources(writer);
    if (wants(Family::Images))
        makeImageLists(writer);
    if (wants(Family::Animation))
        makeAnimation(writer);
    if (wants(Family::Sounds))
        makeSounds(writer);
    if (wants(Family::Shooter))
        makeShooter(writer);
    // The errors and file count are copied before signing, so fileCount() counts only files
    // committed by the writer, and signer errors come after writer errors.
    m_errors << writer.errors();
    m_fileCount = writer.fileCount();
    // Signing depends on signedPictures(), which only makeResources fills, so it is tied to the
    // same family.
    if (wants(Family::Resources))
        signPictures(writer);
    return m_errors.isEmpty();
}

// Every picture here goes through writeSignedJpeg, so each is recorded for signing: four
// backdrops, sky pictures T0.jpg to T23.jpg, and each portrait at two sizes.
void AssetGenerator::makeResources(AssetWriter& writer) const {
    const QString folder = AssetLayout::resources() + QLatin1Char('/');
    const BackdropPainter backdrops;
    writer.writeSignedJpeg(folder + QStringLiteral("bg3.jpg"), backdrops.castleNight());
    writer.writeSignedJpeg(folder + QStringLiteral("bg5.jpg"), backdrops.graveyard());
    writer.writeSignedJpeg(folder + QStringLiteral("burnt.jpg"), backdrops.charredParchment());
    writer.writeSignedJpeg(folder + QStringLiteral("NewUserBackground.jpg"),
                           backdrops.torchlitHall());

    const SkyPainter sky;
    for (int hour = 0; hour < 24; ++hour)
        writer.writeSignedJpeg(folder + QStringLiteral("T%1.jpg").arg(hour), sky.hour(hour));

    const PortraitPainter portraits;
    for (int number = 1; number <= PortraitPainter::count; ++number) {
        // The small portrait is derived from the large image already painted, so both sizes show
        // the same face.
        const QImage large = portraits.large(number);
        writer.writeSignedJpeg(folder + QStringLiteral("%1.jpg").arg(number), large);
        writer.writeSignedJpeg(folder + QStringLiteral("small/%1.jpg").arg(number),
                               PortraitPainter::smallFrom(large));
    }
}

void AssetGenerator::makeImageLists(AssetWriter& writer) const {
    // For example, numbered("items", 7) gives "Images/items/7.png".
    const auto numbered = [](const QString& list, int number) {
        return AssetLayout::imageList(list) + QStringLiteral("/%1.png").arg(number);
    };
    // The pictures the client scales come at two sizes, so that they stay
    // sharp on a screen scaled to 200 %.
    const auto writeBoth = [&writer](const QString& path, const auto& draw) {
        writer.writePng(path, draw(1));
        writer.writePng(AssetLayout::doubleSized(path), draw(2));
    };
    const ItemPainter items;
    for (int number = 1; number <= ItemPainter::count; ++number)
        writeBoth(numbered(QStringLiteral("items"), number),
                  [&](int ratio) { return items.item(number, ratio); });

    const MapTilePainter tiles;
    for (int number = 1; number <= MapTilePainter::count; ++number)
        writeBoth(numbered(QStringLiteral("map"), number),
                  [&](int ratio) { return tiles.numbered(number, ratio); });
    // Four named map tiles are written beside the numbered ones, for example "Images/map/wall.png"
    // and its @2x copy.
    for (const QString& key : {QStringLiteral("grey"), QStringLiteral("path"),
                               QStringLiteral("player"), QStringLiteral("wall")})
        writeBoth(AssetLayout::imageList(QStringLiteral("map")) + QLatin1Char('/') + key +
                      QStringLiteral(".png"),
                  [&](int ratio) { return tiles.keyed(key, ratio); });

    const IconPainter icons;
    for (int number = 1; number <= IconPainter::handCount; ++number)
        writeBoth(numbered(QStringLiteral("hand-icons"), number),
                  [&](int ratio) { return icons.hand(number, ratio); });
    for (int number = 1; number <= IconPainter::miscCount; ++number)
        writeBoth(numbered(QStringLiteral("misc"), number),
                  [&](int ratio) { return icons.misc(number, ratio); });
    // The portraits are painted again here rather than taken from makeResources, so this step
    // works when Images is the only family chosen. The pressed pictures get only one size and no
    // @2x copy.
    const PortraitPainter portraits;
    for (int number = 1; number <= PortraitPainter::count; ++number)
        writer.writePng(numbered(QStringLiteral("small-pressed"), number),
                        IconPainter::pressed(PortraitPainter::smallFrom(portraits.large(number))));

    // The icon gets one picture per entry in sizes, each drawn directly at that size rather than
    // scaled.
    const ApplicationIconPainter application;
    for (const int size : ApplicationIconPainter::sizes)
        writer.writePng(AssetLayout::applicationIcon(size), application.icon(size));
}

void AssetGenerator::makeAnimation(AssetWriter& writer) const {
    const TitleAnimationPainter title;
    for (int index = 0; index < TitleAnimationPainter::frameCount; ++index) {
        const QString path = AssetLayout::titleAnimation() +
                             QStringLiteral("/%1.png").arg(index, 3, 10, QLatin1Char('0'));
        writer.writePng(path, title.frame(index));
        writer.writePng(AssetLayout::doubleSized(path), title.frame(index, 2));
    }
}

// Each name that SoundSynth lists is both the thing to synthesize and the file name under the
// sounds folder. The samples are wrapped as WAV bytes before writing.
void AssetGenerator::makeSounds(AssetWriter& writer) const {
    const SoundSynth synth;
    for (const QString& name : SoundSynth::names())
        writer.writeBytes(AssetLayout::sounds() + QLatin1Char('/') + name,
                          WavWriter::encode(synth.make(name)));
}

void AssetGenerator::makeShooter(AssetWriter& writer) const {
    const QString graphics = AssetLayout::shooterGraphics() + QLatin1Char('/');
    // Every sheet is a pair of files: "ship0" writes "SpaceShooter/grx/ship0.png" and
    // "SpaceShooter/grx/ship0_mask.png".
    const auto writeSheet = [&](const QString& name, const SpriteSheet& sheet) {
        writer.writePng(graphics + name + QStringLiteral(".png"), sheet.sprite);
        writer.writePng(graphics + name + QStringLiteral("_mask.png"), sheet.mask);
    };
    const ShipPainter ships;
    // Ship types 0 to 2 give ship0, ship1 and ship2.
    for (int type = 0; type < 3; ++type)
        writeSheet(QStringLiteral("ship%1").arg(type), ships.sheet(type));
    const EffectPainter effects;
    writeSheet(QStringLiteral("shot"), effects.shot());
    writeSheet(QStringLiteral("explode"), effects.explosion());
    writeSheet(QStringLiteral("bonus"), effects.bonuses());
    const ShooterPanelPainter panel;
    writer.writePng(graphics + QStringLiteral("logo.png"), panel.logo());
    writer.writePng(graphics + QStringLiteral("banner.png"), panel.banner());
    writer.writePng(graphics + QStringLiteral("controls.png"), panel.controls());

    const EnemyPainter enemies;
    const SpaceBackdropPainter space;
    // Each level carries its own file names and enemy size. The step writes the level's enemy
    // sheet, boss sheet and background into the graphics folder, and the level's text into the
    // levels folder.
    for (const ShooterLevel& level : ShooterLevel::campaign()) {
        const SpriteSheet enemy =
            enemies.enemySheet(level.number, QSize(level.enemyWidth, level.enemyHeight));
        writer.writePng(graphics + level.enemySprite, enemy.sprite);
        writer.writePng(graphics + level.enemyMask, enemy.mask);
        const SpriteSheet boss = enemies.boss(level.number);
        writer.writePng(graphics + level.bossSprite, boss.sprite);
        writer.writePng(graphics + level.bossMask, boss.mask);
        writer.writePng(graphics + level.background, space.level(level.number));
        writer.writeBytes(AssetLayout::shooterLevels() + QLatin1Char('/') + level.fileName(),
                          level.iniText());
    }
}

// The signer receives absolute paths, because the writer records paths relative to the program
// folder. If prepareKeys() fails, no picture is signed, but the signer's errors are still added so
// run() can report them.
void AssetGenerator::signPictures(const AssetWriter& writer) {
    PictureSigner signer(m_options.privateKeyDir, m_options.programDir);
    if (signer.prepareKeys()) {
        for (const QString& picture : writer.signedPictures())
            signer.sign(writer.absolutePath(picture));
    }
    m_errors << signer.errors();
}

} // namespace gloomveil::assetgen
