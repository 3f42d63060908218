// When a help box closes, and what the second press of a double click after a
// closing click becomes, step by step.
#include "form/helpboxrules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr PointerButton L = PointerButton::Left, R = PointerButton::Right;

// Release is inside the text area and ReleaseOutside is not; NextPress and NextSecondPress are a
// plain press and the second press of a double click, anywhere in the window.
enum Op { Press, Release, ReleaseOutside, Closed, NextPress, NextSecondPress };

struct Step {
    Op op;
    // Read by the press and release steps; the others carry 0 as a filler.
    int box;
    PointerButton button;
    // Press and Closed return nothing, so their steps must want false.
    bool want;   // Release: the box closes; NextPress: a single press beneath
};

struct Case {
    const char* what;
    std::vector<Step> steps;
};

// Runs each case as a script of events and checks the answer after every step, so that a flag left
// over from one step shows up in a later one.
TEST(HelpBoxRules, AClickClosesABoxAndTheDoubleClicksSecondPressGoesBeneath)
{
    // The last step of a case often proves what the middle ones left behind. In the second case
    // the left release still closes box 2, because the right release before it did not end the
    // pending press. In the third, box 4 closes although box 3 had a release in between, because
    // each box has its own flag.
    const Case cases[] = {
        {"a left press and release inside the text area close the box", {{Press, 1, L, false}, {Release, 1, L, true}}},
        {"a release outside the text area, or of another button, closes nothing",
         {{Press, 2, L, false},
          {ReleaseOutside, 2, L, false},
          {Press, 2, L, false},
          {Release, 2, R, false},
          {Release, 2, L, true}}},
        {"a release with no left press on the same box before it closes nothing",
         {{Release, 3, L, false},
          {Press, 3, R, false},
          {Release, 3, L, false},
          {Press, 4, L, false},
          {Release, 3, L, false},
          {Release, 4, L, true}}},
        {"each release ends the pending press", {{Press, 5, L, false}, {Release, 5, L, true}, {Release, 5, L, false}}},
        {"after a closing click the second press of a double click is a single press, once",
         {{Closed, 0, L, false}, {NextSecondPress, 0, L, true}, {NextSecondPress, 0, L, false}}},
        {"after a closing click a plain press ends the watch",
         {{Closed, 0, L, false}, {NextPress, 0, L, false}, {NextSecondPress, 0, L, false}}},
        {"with no box closed a double click's second press stays one", {{NextSecondPress, 0, L, false}}},
    };
    for (const Case& c : cases) {
        // New rules for each case, so that no pending press or watch carries over.
        HelpBoxRules rules;
        int n = 0;
        for (const Step& s : c.steps) {
            ++n;
            // Reset at every step, so that an operation without an answer compares as false.
            bool got = false;
            switch (s.op) {
            case Press: rules.Press(s.box, s.button); break;
            case Release: got = rules.Release(s.box, s.button, true); break;
            case ReleaseOutside: got = rules.Release(s.box, s.button, false); break;
            case Closed: rules.Closed(); break;
            case NextPress: got = rules.AsSinglePress(false); break;
            case NextSecondPress: got = rules.AsSinglePress(true); break;
            }
            EXPECT_EQ(got, s.want) << c.what << ", step " << n;
        }
        // A watch may outlast the script only when Closed is its last step; after any other ending
        // the watch must be over.
        EXPECT_FALSE(rules.Watching() && c.steps.back().op != Closed) << c.what;
    }
}

}   // namespace
