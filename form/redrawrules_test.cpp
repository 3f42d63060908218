// What a closing dialog, a hidden help box and a restore draw anew, by table.
#include "form/redrawrules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <QString>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace, where
// QRect is declared, and not in the unnamed one below. It also serves a QRect held in an optional.
void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

TEST(RedrawRules, OnlyWaylandKeepsWhatADialogCovered)
{
    // "wayland-egl" shows that the name is matched by its beginning; an empty name counts as not
    // Wayland.
    static const struct {
        const char* platform;
        bool uncovers;
    } cases[] = {{"xcb", true}, {"offscreen", true}, {"wayland", false}, {"wayland-egl", false}, {"", true}};
    for (const auto& c : cases)
        EXPECT_EQ(DialogsUncoverContent(QString::fromLatin1(c.platform)), c.uncovers) << c.platform;
}

TEST(RedrawRules, ADialogUncoversWhatItCoveredOfTheClientArea)
{
    const QPoint client(100, 50);   // the client area's top left on the screen
    const QSize view(400, 300);
    // Past the right and bottom edges, the dialog at (480, 330) becomes (380, 280) once the
    // client's (100, 50) is taken off, which leaves 400 - 380 = 20 by 300 - 280 = 20. The one just
    // above covers rows 10 to 49 and the client starts at row 50, so nothing is shared.
    static const struct {
        const char* what;
        QRect dialog;
        QPoint scroll;
        std::optional<QRect> want;
    } cases[] = {
        {"inside", {200, 150, 50, 40}, {0, 0}, QRect(100, 100, 50, 40)},
        {"inside, scrolled: the content under it", {200, 150, 50, 40}, {30, 20}, QRect(130, 120, 50, 40)},
        {"over the top left corner and the title bar", {80, 20, 60, 50}, {0, 0}, QRect(0, 0, 40, 20)},
        {"past the right and bottom edges", {480, 330, 100, 100}, {0, 0}, QRect(380, 280, 20, 20)},
        {"beside it", {520, 50, 40, 40}, {0, 0}, std::nullopt},
        {"just above it", {100, 10, 400, 40}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UncoveredByDialog(c.dialog, client, view, c.scroll), c.want) << c.what;
}

TEST(RedrawRules, AHiddenControlUncoversTheContentUnderIt)
{
    EXPECT_EQ(UncoveredByControl(QRect(0, 0, 545, 513), {0, 0}), QRect(0, 0, 545, 513));
    // Scrolling by (20, 10) has carried the control to (-20, -10); adding the scroll gives the
    // same content as unscrolled. Nothing is clipped to the view, unlike with a dialog.
    EXPECT_EQ(UncoveredByControl(QRect(-20, -10, 545, 513), {20, 10}), QRect(0, 0, 545, 513));
}

TEST(RedrawRules, ARestoreFromMinimisedDrawsTheVisibleAreaAnew)
{
    const QSize view(400, 300);
    // Of the four pairs of states, just minimised to not minimised gives a rectangle; its origin
    // is the scroll and its size the view.
    static const struct {
        bool was, is;
        QPoint scroll;
        std::optional<QRect> want;
    } cases[] = {
        {true, false, {0, 0}, QRect(0, 0, 400, 300)}, {true, false, {30, 20}, QRect(30, 20, 400, 300)},
        {false, true, {0, 0}, std::nullopt},          {true, true, {0, 0}, std::nullopt},
        {false, false, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderedOnStateChange(c.was, c.is, view, c.scroll), c.want) << c.was << " -> " << c.is;
}

}   // namespace
