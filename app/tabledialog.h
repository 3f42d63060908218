// app/tabledialog.h — the table dialog "OpenDialog1", which asks for the
// sample table.
#pragma once

#include <optional>

#include <QString>

class QWidget;

// Runs the dialog with the file name preset: the chosen full path, or nullopt
// for Cancel.
std::optional<QString> RunTableDialog(QWidget* parent, const QString& preset);
