// The size at which a file dialog opens, without a window.
#include "form/filedialogrules.h"

#include <gtest/gtest.h>

TEST(FileDialogOpening, GrowsUntilEveryColumnShowsWholeWithinTheRoom)
{
    // The columns want 200 + 60 + 100 + 120 and the list 20 besides: 500 in all.
    const DetailColumns columns{{200, 60, 100, 120}, 20};
    // In the row of 699 the list ends at 300 + 99 = 399, which leaves the name 399 - 20 - 280 =
    // 99, and the lower bound lifts that to 100. In the last row the name's room is 200 - 300 =
    // -100, with the same result. In the first row it is 220, held down to the 200 the name wants.
    static const struct {
        const char* what;
        QSize size;
        int list;
        QSize room;
        QSize want;
        int name;
    } cases[] = {
        {"wide enough already", {800, 400}, 520, {1000, 700}, {800, 400}, 200},
        {"grows by what the list lacks", {600, 400}, 300, {1000, 700}, {800, 400}, 200},
        {"exactly the room", {600, 400}, 300, {800, 700}, {800, 400}, 200},
        {"a pixel short: the name gives it", {600, 400}, 300, {799, 700}, {799, 400}, 199},
        {"the name at half", {600, 400}, 300, {700, 700}, {700, 400}, 100},
        {"no less than half", {600, 400}, 300, {699, 700}, {699, 400}, 100},
        {"larger than the room", {600, 400}, 300, {500, 300}, {500, 300}, 100},
    };
    for (const auto& c : cases) {
        const FileDialogFit fit = FileDialogOpening(c.size, c.list, columns, c.room);
        EXPECT_EQ(fit.size, c.want) << c.what;
        EXPECT_EQ(fit.nameWidth, c.name) << c.what;
    }
}

TEST(FileDialogOpening, AHiddenColumnTakesNoRoom)
{
    // With the type column at 0 the list needs 200 + 60 + 120 + 20 = 400 and lacks 100, so the
    // dialog grows from 600 to 700 and the name keeps its full 200.
    const FileDialogFit fit = FileDialogOpening({600, 400}, 300, {{200, 60, 0, 120}, 20}, {1000, 700});
    EXPECT_EQ(fit.size, QSize(700, 400));
    EXPECT_EQ(fit.nameWidth, 200);
}
