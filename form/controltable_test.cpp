// The one table of controls: each control and label once, a tab order each,
// and what each button and menu item runs, against a recording view.
#include "form/controltable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "form/formpresenter.h"
#include "view/controls.h"
#include "view/recordingview_fixture.h"

namespace {

TEST(ControlTable, EachControlAndLabelOnceWithItsOwnTabOrder)
{
    std::set<std::pair<int, int>> controls;
    std::set<int> tabOrders, labels;
    for (const ControlLine& c : ControlTable()) {
        const int kind = c.kind == ControlLine::kSampleValue          ? ControlLine::kField
                         : c.kind == ControlLine::kHelpBoxNoScrollBar ? ControlLine::kHelpBox
                                                                      : c.kind;
        EXPECT_TRUE(controls.insert({kind, c.n}).second) << c.n;
        EXPECT_TRUE(tabOrders.insert(c.tabOrder).second) << c.n;
    }
    EXPECT_EQ(controls.size(), std::size_t(kEditCount + kButtonCount + kHelpBoxCount));
    for (const LabelLine& l : LabelTable())
        EXPECT_TRUE(labels.insert(l.n).second) << l.n;
    EXPECT_EQ(labels.size(), std::size_t(kLabelCount));
    EXPECT_EQ(*labels.begin(), 1);
}

// What a click on each button and menu item runs, once started: the first
// lines it writes to the window.
TEST(ControlTable, EachButtonAndMenuItemRunsItsHandler)
{
    static const struct {
        const char* name;   // a menu item's, or "ButtonN"
        std::string first;
    } cases[] = {
        {"Button1", "field 17 = 0"},         // "Blanda": the first code
        {"Button2", "field 8 = "},           // "Till Nr 4": the reading's blue into row 4
        {"Button3", "field 7 = "},           // "Till Nr3"
        {"Button4", "window button face"},   // Start
        {"Bild1", "item 0 shown"},           // the picture area shows before the dialog
        {"Read", "show help box 1"},       {"mix", "show help box 2"},   {"Husm1", "show help box 4"},
        {"blodbruk", "show help box 3"},   {"blodcol", "show field 46"}, {"Villkormm1", "show help box 5"},
    };
    for (const auto& c : cases) {
        RecordingView view;
        FormPresenter form(view, "", false);
        form.FormActivate();
        form.Button4Click();
        view.log.clear();
        FormHandler run = nullptr;
        for (const ControlLine& line : ControlTable())
            if (line.kind == ControlLine::kButton && c.name == "Button" + std::to_string(line.n))
                run = line.clicked;
        for (const MenuLine& line : MenuTable())
            if (c.name == std::string(line.name))
                run = line.triggered;
        ASSERT_NE(run, nullptr) << c.name;
        run(form);
        ASSERT_FALSE(view.log.empty()) << c.name;
        EXPECT_EQ(view.log.front(), c.first) << c.name;
    }
    // The gap in the menu bar runs nothing.
    for (const MenuLine& line : MenuTable())
        EXPECT_EQ(line.triggered == nullptr, std::string(line.name) == "tom") << line.name;
}

}   // namespace
