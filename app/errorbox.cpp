#include "app/errorbox.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "app/windowframe.h"

namespace {

// Room for the title bar's icon and buttons, in title bar heights.
constexpr int kTitleBarButtons = 6;

// The width a title bar `barHeight` high needs to show `title` whole in the
// bold form of `font`, beside the window's icon and buttons.
int TitleBarWidth(const QString& title, const QFont& font, int barHeight)
{
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons * barHeight;
}

}   // namespace

void ShowModalErrorBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    // The window manager's title bar shows the title between the window's
    // icon and its buttons; the box is made at least as wide as that needs,
    // with the title bar as high as the one over the program's window.
    const int barHeight = TitleBarHeight(parent ? *parent : static_cast<const QWidget&>(box));
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(title, box.font(), barHeight), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}
