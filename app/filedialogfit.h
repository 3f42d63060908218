// app/filedialogfit.h — the size at which the program's file dialogs open.
#pragma once

#include <QList>
#include <QMimeType>

class QFileDialog;

// Makes the non-native `dialog` open at a size where its detail view shows the
// name, size, type and date of its entries whole beside the rest of the dialog
// (the picture dialog's preview among it), within the screen's available area;
// see FileDialogOpening. The size, type and date columns are made as wide as
// the widest text each is expected to show: a size of four digits and two
// decimals in any unit, the description of each of `kinds` and of a folder, a
// date in any month; and wider once the folder's entries are known, when one
// of them shows more. Called once the dialog holds everything it shows.
void OpenLargeEnough(QFileDialog& dialog, const QList<QMimeType>& kinds);
