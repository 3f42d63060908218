/*
 * Works out a dialog's opening size and name column by integer arithmetic, counting each pixel the
 * dialog gains or loses as one the list gains or loses.
 */
#include "form/filedialogrules.h"

#include <algorithm>

FileDialogFit FileDialogOpening(QSize size, int list, const DetailColumns& columns, QSize room)
{
    const auto& [name, fileSize, type, date] = columns.wanted;
    const int others = fileSize + type + date;
    // A list of 300 that needs 500 lacks 200; one of 520 would give -20, which max turns into 0,
    // so spare width does not narrow the dialog.
    const int lacking = std::max(0, name + others + columns.besides - list);
    const QSize opened(std::min(size.width() + lacking, room.width()), std::min(size.height(), room.height()));
    const int listOpened = list + opened.width() - size.width();
    const int nameRoom = listOpened - columns.besides - others;
    // The lower bound holds even where nameRoom is negative.
    return {opened, std::clamp(nameRoom, name / 2, name)};
}
