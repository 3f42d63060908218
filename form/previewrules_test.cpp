// The picture dialog's rules without a window: the file the preview shows, and
// where the Preview window opens.
#include "form/previewrules.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const QString& s)
{
    return s.toStdString();
}

}   // namespace

TEST(ChosenFile, IsTheSelectedEntryOrTheTypedNameInTheFolderShown)
{
    static const struct {
        const char* folder;
        const char* typed;
        const char* selected;
        const char* want;
    } cases[] = {
        // The folder shown, not the program's current folder.
        {"/start/bilder", "bild.bmp", "", "/start/bilder/bild.bmp"},
        {"/start/bilder", "bild.bmp", "/start/bilder/bild.bmp", "/start/bilder/bild.bmp"},
        // A typed name that names nothing in the folder is still the one opened.
        {"/start/tom", "liten.bmpx", "", "/start/tom/liten.bmpx"},
        {"/start/tom", "liten", "", "/start/tom/liten"},
        {"/start/bilder", "../bild.bmp", "", "/start/bild.bmp"},
        {"/start/bilder", "/else/where.bmp", "", "/else/where.bmp"},
        {"/", "bild.bmp", "", "/bild.bmp"},
        // A selected folder is entered, whatever the name field still says.
        {"/start", "bild.bmp", "/start/bilder", "/start/bilder"},
        {"/start", "", "", "/start"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Text(ChosenFile(QString::fromUtf8(c.folder), QString::fromUtf8(c.typed), QString::fromUtf8(c.selected))),
            c.want)
            << c.folder << " + " << c.typed << " (" << c.selected << ")";
}

// The inside of the Preview window on a screen: its frame, title bar
// included, on the screen's available area. A frame that is not known (a
// Wayland compositor's) is taken as a title bar 25 high, as much room below
// and a 4-pixel border on the sides.
TEST(PreviewRect, FitsOrScales)
{
    static const struct {
        const char* what;
        QSize picture, box;
        QRect want;
    } cases[] = {
        {"fits: centred", {40, 20}, {100, 100}, {30, 40, 40, 20}},
        {"exactly fits", {100, 100}, {100, 100}, {0, 0, 100, 100}},
        {"wide: to the width", {400, 100}, {100, 100}, {0, 0, 100, 25}},
        {"tall: to the height", {100, 400}, {100, 100}, {0, 0, 25, 100}},
        {"square too big", {300, 300}, {100, 80}, {0, 0, 80, 80}},
        {"no picture", {}, {100, 100}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewRect(c.picture, c.box), c.want) << c.what;
}

TEST(PreviewWindowGeometry, KeepsTheFrameOnTheScreen)
{
    const QMargins openbox(1, 25, 1, 5);
    static const struct {
        const char* what;
        QRect area;
        std::optional<QMargins> frame;
        QSize picture;
        QRect want;
    } cases[] = {
        {"fits, frame known", {0, 0, 1600, 1200}, openbox, {100, 60}, {745, 575, 110, 70}},
        {"too large, frame known", {0, 0, 800, 600}, openbox, {1200, 900}, {1, 25, 798, 570}},
        {"too large, no frame", {0, 0, 800, 600}, QMargins(), {1200, 900}, {0, 0, 800, 600}},
        {"too large, frame not known", {0, 0, 800, 600}, std::nullopt, {1200, 900}, {4, 25, 792, 550}},
        {"fits, frame not known", {0, 0, 800, 600}, std::nullopt, {100, 60}, {345, 265, 110, 70}},
        {"exactly fits, frame not known", {0, 0, 800, 600}, std::nullopt, {782, 540}, {4, 25, 792, 550}},
        {"a panel above", {0, 30, 800, 570}, std::nullopt, {1200, 900}, {4, 55, 792, 520}},
        {"too tall, frame not known", {0, 0, 800, 600}, std::nullopt, {100, 4000}, {345, 25, 110, 550}},
    };
    for (const auto& c : cases) {
        const QRect got = PreviewWindowGeometry(c.picture, c.area, c.frame, 25);
        EXPECT_EQ(got, c.want) << c.what << ": " << got.x() << "," << got.y() << " " << got.width() << "x"
                               << got.height();
        EXPECT_TRUE(c.area.contains(got.marginsAdded(c.frame.value_or(AssumedFrame(25))))) << c.what;
        // Centred by its inside, as a compositor places it, the window has
        // room for its title bar above it.
        if (!c.frame) {
            EXPECT_GE(got.y() - c.area.y(), 25) << c.what;
        }
    }
}

TEST(ParseFilter, TextsAndTheirPatternsInOrder)
{
    const QList<FilterChoice> choices = ParseFilter(QString::fromLatin1(kPictureFilter));
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices[0].text, QStringLiteral("All (*.bmp;*.ico;*.emf;*.wmf)"));
    EXPECT_EQ(choices[0].patterns, QStringList({"*.bmp", "*.ico", "*.emf", "*.wmf"}));
    EXPECT_EQ(choices[4], (FilterChoice{QStringLiteral("Metafiles (*.wmf)"), {QStringLiteral("*.wmf")}}));
    // A text with no patterns after it is no choice; empty patterns are left out.
    EXPECT_EQ(ParseFilter(QStringLiteral("A|*.a;;*.b|B")),
              (QList<FilterChoice>{{QStringLiteral("A"), {QStringLiteral("*.a"), QStringLiteral("*.b")}}}));
    EXPECT_TRUE(ParseFilter(QString()).isEmpty());
}
