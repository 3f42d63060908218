#include "app/filedialogfit.h"

#include <algorithm>
#include <array>

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

#include "app/windowframe.h"
#include "form/filedialogrules.h"
#include "form/previewrules.h"

namespace {

constexpr int kColumns = 4;   // name, size, type, date

// The width `tree` gives a cell that shows each of `texts`, in a column other
// than the first (which also holds an icon and an indentation).
int CellWidth(const QTreeView& tree, const QStringList& texts)
{
    QStandardItemModel model(int(texts.size()), 2);
    for (int row = 0; row < texts.size(); ++row)
        model.setItem(row, 1, new QStandardItem(texts[row]));
    QTreeView probe;
    probe.setFont(tree.font());
    probe.setModel(&model);
    return static_cast<const QAbstractItemView&>(probe).sizeHintForColumn(1);
}

// The texts the size column may show that are widest: four digits and two
// decimals in each unit, and four digits of bytes.
QStringList SizeTexts()
{
    const QLocale locale = QLocale::system();
    QStringList texts{locale.formattedDataSize(1023)};
    for (qint64 unit = 1024; unit <= qint64{1} << 40; unit <<= 10)
        texts << locale.formattedDataSize(unit * 102399 / 100);
    return texts;
}

// The descriptions the type column shows for files of `kinds` and for a folder
// (`folder`, which the dialog shows).
QStringList TypeTexts(const QFileDialog& dialog, const QList<QMimeType>& kinds)
{
    QStringList texts;
    for (const QMimeType& kind : kinds)
        texts << (kind.comment().isEmpty() ? kind.name() : kind.comment());
    if (const auto* model = dialog.findChild<QFileSystemModel*>(); model && model->iconProvider())
        texts << model->iconProvider()->type(QFileInfo(dialog.directory().absolutePath()));
    return texts;
}

// A date and time with two-digit day, hour and minute, in each month: the
// month's name, where the locale shows one, is what differs most.
QStringList DateTexts()
{
    const QLocale locale = QLocale::system();
    const int year = QDate::currentDate().year();
    QStringList texts;
    for (int month = 1; month <= 12; ++month)
        texts << locale.toString(QDateTime(QDate(year, month, 28), QTime(22, 58, 58)), QLocale::ShortFormat);
    return texts;
}

// Widens the size, type and date columns that show less than their entries hold.
void WidenToEntries(QTreeView& tree)
{
    QHeaderView* header = tree.header();
    for (int column = 1; column < kColumns; ++column) {
        const int need = static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(column);
        if (!header->isSectionHidden(column) && need > header->sectionSize(column))
            header->resizeSection(column, need);
    }
}

// Sizes the dialog as it is first shown: by then its layout has given the file
// list its width, and the dialog is not yet on the screen, so it opens at the
// size and the place (centred on the window that opens it) it keeps.
class OpeningSize : public QObject {
public:
    OpeningSize(QFileDialog& dialog, QTreeView& tree, QWidget& pane, const std::array<int, kColumns>& wanted)
        : QObject(&dialog), dialog_(dialog), tree_(tree), pane_(pane), wanted_(wanted)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &dialog_ && e->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            Open();
        }
        return false;
    }

private:
    void Open()
    {
        QHeaderView* header = tree_.header();
        DetailColumns columns{{}, 2 * tree_.frameWidth() + tree_.verticalScrollBar()->sizeHint().width()};
        for (int column = 0; column < kColumns; ++column)
            columns.wanted[std::size_t(column)] = header->isSectionHidden(column) ? 0 : wanted_[std::size_t(column)];
        // The dialog's frame is not known before the window manager frames it,
        // and the window that opens it, maximised, may have no borders: room
        // is left for a title bar as tall as that window's and thin borders.
        const QWidget* opener = dialog_.parentWidget();
        const QMargins frame = AssumedFrame(TitleBarHeight(opener ? *opener : dialog_));
        const QScreen* screen = opener ? opener->screen() : dialog_.screen();
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        const FileDialogFit fit = FileDialogOpening(dialog_.size(), pane_.width(), columns, room);
        for (int column = 0; column < kColumns; ++column)
            if (!header->isSectionHidden(column))
                header->resizeSection(column, column == 0 ? fit.nameWidth : wanted_[std::size_t(column)]);
        dialog_.resize(fit.size);
    }

    QFileDialog& dialog_;
    QTreeView& tree_;
    QWidget& pane_;
    std::array<int, kColumns> wanted_;
};

}   // namespace

void OpenLargeEnough(QFileDialog& dialog, const QList<QMimeType>& kinds)
{
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* pane = dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    if (!tree || !pane)
        return;
    // The name column keeps the width Qt gives it (or the one it had when a
    // dialog last closed); the others are as wide as their widest texts, their
    // titles, and what they had.
    const QHeaderView* header = tree->header();
    const std::array<QStringList, kColumns> texts{QStringList(), SizeTexts(), TypeTexts(dialog, kinds), DateTexts()};
    std::array<int, kColumns> wanted{header->sectionSize(0)};
    for (int column = 1; column < kColumns; ++column)
        wanted[std::size_t(column)] = std::max({header->sectionSize(column), header->sectionSizeHint(column),
                                                CellWidth(*tree, texts[std::size_t(column)])});
    new OpeningSize(dialog, *tree, *pane, wanted);
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree] { WidenToEntries(*tree); });
}
