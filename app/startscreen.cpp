// The start screen: the activation defaults, Start, and the start reminder.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "app/mainform.h"
#include "bloodsugar/ffetchc.h"
#include "loader/pictureloader.h"

#include <QFileInfo>
#include <QWindow>

void TForm1::FormActivate()
{
    NotStarted = true;
    SamplesShown = false;
    SetRestoredBounds();
    if (!(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
    SetWindowColour(QColor(56, 144, 13));
    CursorX = 1;
    CursorY = 205;
    if (PictureFileName.isEmpty())
        PictureFileName = QStringLiteral("bild.bmp");
    TableFileName = "burk.tab";
    client_->SetScrollOffset({0, 0});
    // Start is the only visible control that takes the focus.
    Button(4)->setFocus();
}

void TForm1::Button4Click()
{
    SetWindowColour(QApplication::palette().color(QPalette::Button));
    NotStarted = false;
    client_->SetScrollOffset({0, 0});
    for (int n = 1; n <= 45; ++n)
        Edit(n)->show();
    Button(1)->show();
    Button(2)->show();
    Button(3)->show();
    SetLabelVisible(1, true);
    SetLabelVisible(2, true);
    HideControl(Button(4));   // it had the focus, which passes to the window itself
    for (int n = 24; n <= 36; ++n)
        SetLabelVisible(n, false);
    client_->UpdateExtent();
    Guarded([&] {
        const QFileInfo file(PictureFileName);
        if (file.exists() && !file.isDir()) {
            LoadIntoImage1(PictureFileName);
            SetImage1Visible(true);
        }
        Edit(45)->setFocus();
    });
}

void TForm1::StartReminder()
{
    SetLabelVisible(36, true);
}

void TForm1::SetRestoredBounds()
{
    // Qt places a window by its frame (the constructor set the corner) but
    // sizes it by its inside; the frame's widths are known once the window
    // manager has framed the window, which it has by the first activation.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    resize(808 - frame.left() - frame.right(), 580 - frame.top() - frame.bottom());
}
