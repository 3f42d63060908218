/*
 * Shows a modal open-file dialog with a name already filled in and hands back the first path
 * chosen.
 */
#include "app/tabledialog.h"

#include <QFileDialog>
#include <QMimeDatabase>

#include "app/filedialogfit.h"

std::optional<QString> RunTableDialog(QWidget* parent, const QString& preset)
{
    // The AnyFile mode set below also accepts a typed name that does not exist, so the returned
    // path may have no file behind it.
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.selectFile(preset);
    // The table is a text file; the list shows every kind of file.
    const QMimeDatabase mimes;
    OpenLargeEnough(dialog, {mimes.mimeTypeForName(QStringLiteral("text/plain")), mimes.mimeTypeForFile(preset)});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return std::nullopt;
}
