#include "app/errorbox.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWindow>

QString ErrorBoxTitle(const QString& programPath)
{
    QString name = programPath.mid(programPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString WithFullStop(const QString& message)
{
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + QLatin1Char('.');
}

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
    const QWindow* top = parent && parent->window()->windowHandle() ? parent->window()->windowHandle() : nullptr;
    const int frameTop = top ? top->frameMargins().top() : 0;
    const int barHeight = frameTop > 0 ? frameTop : box.fontMetrics().height() + 8;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(title, box.font(), barHeight), 0, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}
