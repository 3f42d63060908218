#include "app/picturedialog.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace {

struct FilterChoice {
    QString text;
    QStringList patterns;
};

QList<FilterChoice> ParseFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FilterChoice> choices;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        choices.append({parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
    return choices;
}

}  // namespace

std::optional<QString> RunPictureDialog(QWidget* parent, const QString& preset)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);   // a typed name need not exist
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QList<FilterChoice> choices = ParseFilter(QString::fromLatin1(kPictureFilter));
    QStringList texts;
    for (const FilterChoice& c : choices)
        texts << c.text;
    dialog.setNameFilters(texts);
    // Qt reads patterns split by blanks; ours are split by ";", so the model's
    // filters are set from the choice itself whenever one is picked.
    auto apply = [&dialog, choices](const QString& text) {
        for (const FilterChoice& c : choices)
            if (c.text == text)
                if (auto* model = dialog.findChild<QFileSystemModel*>())
                    model->setNameFilters(c.patterns);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, apply);
    dialog.selectNameFilter(texts.constFirst());
    apply(texts.constFirst());
    dialog.selectFile(preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
