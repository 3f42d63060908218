// form/filedialogrules.h — the size at which a file dialog opens, so that its
// detail view shows every column whole: a rule that needs no window.
#pragma once

#include <array>

#include <QSize>

// The detail view's columns: the width each wants (name, size, type, date;
// 0 for a hidden one), and the width the list takes besides them (its frame
// and a vertical scroll bar).
struct DetailColumns {
    std::array<int, 4> wanted;
    int besides;
};

// How a file dialog opens: its size, and the width of its name column.
struct FileDialogFit {
    QSize size;
    int nameWidth;
};

// A dialog of `size`, whose file list is `list` wide, grows by what the list
// lacks to show every column whole, but no larger than `room`, the screen's
// available area less the window's frame; a dialog larger than the room
// shrinks to it. Where the room is short, the name column gives up width, down
// to half of what it wants, so that the size, type and date still show whole.
FileDialogFit FileDialogOpening(QSize size, int list, const DetailColumns& columns, QSize room);
