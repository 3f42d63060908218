// The start screen's rules, step by step: what the file commands do and where
// the focus goes after a help box, before and after Start.
#include "form/startrules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Command = StartRules::FileCommand;

enum Op { None, Activate, Start };

struct Step {
    Op op;
    bool notStarted;
    Command command;
    bool keyField;   // the key-capture field takes the focus after a help box
};

TEST(StartRules, TheInsideLiesWithinTheFrameTheWindowManagerReports)
{
    const QRect restored(88, 387, 808, 580);
    static const struct {
        QMargins frame;
        QRect inside;
    } cases[] = {
        {{0, 0, 0, 0}, {88, 387, 808, 580}},
        {{1, 20, 1, 1}, {89, 407, 806, 559}},
        {{4, 30, 6, 8}, {92, 417, 798, 542}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsideOf(restored, c.frame), c.inside) << c.frame.left() << "," << c.frame.top();
}

// The restored window's frame is 808 x 580 whatever draws its frame: the
// window manager (X11), the compositor (Wayland, the frame not told), or Qt
// itself (its own title bar where the compositor draws none).
TEST(StartRules, TheRestoredInsideLeavesRoomForTheFrameKnownOrNot)
{
    const QRect restored(88, 387, 808, 580);
    static const struct {
        const char* what;
        std::optional<QMargins> reported;
        int titleBar;
        QRect inside;
    } cases[] = {
        {"frame known", QMargins(1, 20, 1, 1), 34, {89, 407, 806, 559}},
        {"frame known to have no width", QMargins(), 34, {88, 387, 808, 580}},
        {"frame unknown: the compositor's title bar", std::nullopt, 34, {88, 421, 808, 546}},
        {"Qt's own title bar and borders", QMargins(3, 30, 3, 3), 34, {91, 417, 802, 547}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsideOf(restored, RestoredFrame(c.reported, c.titleBar)), c.inside) << c.what;
}

TEST(FirstRestore, OnWaylandOnlyTheFirstRestoreFromMaximisedTakesTheBounds)
{
    struct Change {
        bool wasMaximised, nowNormal, take;
    };
    const std::vector<Change> wayland = {
        {false, true, false},    // shown normal before it is maximised
        {false, false, false},   // maximised
        {true, false, false},    // maximised to minimised or full screen
        {true, true, true},      // the first restore
        {false, false, false},   // maximised again
        {true, true, false},     // restored again: the user's bounds stay
    };
    std::vector<Change> x11 = wayland;
    for (Change& s : x11)
        s.take = false;   // the window manager restores what the first activation set
    for (const bool onWayland : {true, false}) {
        FirstRestore rule(onWayland);
        EXPECT_EQ(rule.AtActivation(), !onWayland);
        int n = 0;
        for (const Change& s : onWayland ? wayland : x11)
            EXPECT_EQ(rule.TakeBounds(s.wasMaximised, s.nowNormal), s.take)
                << (onWayland ? "Wayland" : "X11") << ", step " << ++n;
    }
}

TEST(StartRules, FileCommandsRemindAndHelpBoxesKeepTheFocusUntilStart)
{
    const std::vector<Step> steps = {
        {None, false, Command::Run, true},   // before the first activation nothing is on the start screen
        {Activate, true, Command::Reminder, false}, {Activate, true, Command::Reminder, false},
        {Start, false, Command::Run, true},         {Start, false, Command::Run, true},
    };
    StartRules rules;
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        if (s.op == Activate)
            rules.Activate();
        else if (s.op == Start)
            rules.Start();
        EXPECT_EQ(rules.NotStarted(), s.notStarted) << "step " << n;
        EXPECT_EQ(rules.OnFileCommand(), s.command) << "step " << n;
        EXPECT_EQ(rules.KeyFieldAfterHelpBox(), s.keyField) << "step " << n;
    }
}

}   // namespace

namespace {

TEST(StartRules, AFrameOfNothingIsUnreportedOnWaylandOnly)
{
    static const struct {
        QMargins measured;
        bool wayland;
        std::optional<QMargins> want;
    } cases[] = {
        {QMargins(1, 29, 1, 1), false, QMargins(1, 29, 1, 1)},
        {QMargins(1, 29, 1, 1), true, QMargins(1, 29, 1, 1)},   // Qt's own decoration, mutter
        {QMargins(), false, QMargins()},                        // no frame at all on X11
        {QMargins(), true, std::nullopt},                       // the compositor's frame, untold
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportedFrame(c.measured, c.wayland), c.want) << c.wayland;
}

TEST(StartRules, TheRestoredBoundsAreTakenOnlyByAWindowInItsNormalState)
{
    static const struct {
        Qt::WindowStates states;
        bool want;
    } cases[] = {
        {Qt::WindowNoState, true},    {Qt::WindowActive, true},      {Qt::WindowMaximized, false},
        {Qt::WindowMinimized, false}, {Qt::WindowFullScreen, false}, {Qt::WindowMinimized | Qt::WindowMaximized, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TakesRestoredBounds(c.states), c.want) << c.states.toInt();
}

}   // namespace
