// The start screen's rules, step by step: what the file commands do and where
// the focus goes after a help box, before and after Start.
#include "surface/startrules.h"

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
