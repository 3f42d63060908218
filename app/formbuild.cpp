// TForm1's controls, built from the control table (form/controltable.cpp): the menu
// bar, the labels and swatches on the surface, and the child controls with
// their tab order. The input router connects what they run.
#include <algorithm>
#include <map>
#include <vector>

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/clientarea.h"
#include "app/mainform.h"
#include "form/controltable.h"
#include "form/formlook.h"
#include "form/helptexts.h"

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    std::map<std::string, QMenu*> menus;
    for (const MenuLine& line : MenuTable()) {
        QAction* item = nullptr;
        if (line.menu == nullptr) {
            item = bar->addAction(QString::fromUtf8(line.caption));
        } else {
            QMenu*& menu = menus[line.menu];
            if (menu == nullptr) {
                menu = bar->addMenu(QString::fromUtf8(line.menuCaption));
                menu->setObjectName(QLatin1String(line.menu));
                menu->menuAction()->setObjectName(QLatin1String(line.menu));
            }
            item = menu->addAction(QString::fromUtf8(line.caption));
        }
        item->setObjectName(QLatin1String(line.name));
    }
}

void TForm1::BuildLabels()
{
    std::vector<SurfaceItem> items(kLabelCount + 1);
    // Image1 is drawn first, so every label and swatch lies above the picture.
    items[kImage1Item].isPicture = true;
    items[kImage1Item].rect = QRect(kImage1Box.left, kImage1Box.top, kImage1Box.width, kImage1Box.height);

    const QColor inks[] = {palette().color(QPalette::WindowText), QColor(255, 0, 0), QColor(0, 0, 255),
                           QColor(255, 0, 255), QColor(0, 255, 0)};
    const QFont fonts[] = {SystemFont(), CalligraphyFont(48), CalligraphyFont(13), ArialFont(19)};
    for (const LabelLine& line : LabelTable()) {
        SurfaceItem& item = items[static_cast<std::size_t>(line.n)];
        item.rect = QRect(line.left, line.top, line.width, line.height);
        item.text = QString::fromUtf8(line.caption);
        item.font = fonts[line.font];
        item.textColour = inks[line.ink];
        if (line.onStartGreen)
            item.colour = StartGreen();
        item.visible = line.visible;
        // A label sizes itself to its text, keeping the height it is placed with.
        if (line.fitsText)
            item.rect.setWidth(std::max(item.rect.width(), QFontMetrics(item.font).horizontalAdvance(item.text)));
    }
    Client()->surface.SetItems(std::move(items));
}

void TForm1::BuildControls(bool startScreen)
{
    // The start screen shows only Start. The other controls are built after
    // the first frame; Start then goes back to its place in the table's
    // stacking order, under the control that follows it there.
    QWidget* viewport = Client()->viewport();
    bool passedStart = false;
    QWidget* afterStart = nullptr;
    for (const ControlLine& c : ControlTable()) {
        const bool isStart = c.kind == ControlLine::kButton && c.n == kStartButton;
        passedStart = passedStart || isStart;
        if (isStart != startScreen)
            continue;
        const QString text = QString::fromUtf8(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlLine::kField:
        case ControlLine::kSampleValue: {
            auto* e = new QLineEdit(text, viewport);
            e->setObjectName(QStringLiteral("Edit%1").arg(c.n));
            e->setCursorPosition(0);
            if (c.kind == ControlLine::kSampleValue) {
                e->setFrame(false);
                e->setFont(ArialFont(11));
                // The row's values beside the first can be pointed at.
                if (c.n != SampleField(kBlueOf))
                    e->setCursor(Qt::PointingHandCursor);
            }
            view_.SetEdit(c.n, e);
            w = e;
            break;
        }
        case ControlLine::kButton: {
            auto* b = new QPushButton(text, viewport);
            b->setObjectName(QStringLiteral("Button%1").arg(c.n));
            // A focused button is pressed by Enter as well as by Space.
            b->setAutoDefault(true);
            view_.SetButton(c.n, b);
            w = b;
            break;
        }
        case ControlLine::kHelpBox:
        case ControlLine::kHelpBoxNoScrollBar: {
            auto* m = new QPlainTextEdit(viewport);
            m->setObjectName(QStringLiteral("Memo%1").arg(c.n));
            m->setVerticalScrollBarPolicy(c.kind == ControlLine::kHelpBox ? Qt::ScrollBarAlwaysOn
                                                                          : Qt::ScrollBarAlwaysOff);
            m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            m->setTabChangesFocus(true);   // Tab moves along the tab order, in and out of the box
            m->setPlainText(QString::fromUtf8(HelpText(c.n).data(), static_cast<qsizetype>(HelpText(c.n).size())));
            view_.SetMemo(c.n, m);
            w = m;
            break;
        }
        }
        w->setGeometry(c.left, c.top, c.width, c.height);
        w->setProperty("tabOrder", c.tabOrder);
        if (*c.accessibleName)
            w->setAccessibleName(QString::fromUtf8(c.accessibleName));
        w->hide();
        if (passedStart && afterStart == nullptr && !isStart)
            afterStart = w;
    }
    if (startScreen) {
        Button(kStartButton)->show();
        return;
    }
    if (afterStart != nullptr)
        Button(kStartButton)->stackUnder(afterStart);
    SetTabOrder();
}

void TForm1::SetTabOrder()
{
    std::map<int, QWidget*> order;
    for (QWidget* w : Client()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant t = w->property("tabOrder");
        if (t.isValid())
            order[t.toInt()] = w;
    }
    QWidget* previous = nullptr;
    for (const auto& [tab, w] : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
