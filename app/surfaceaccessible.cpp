/*
 * Gives assistive technology an interface for each visible item drawn on the client area. The
 * factory recognises the area's viewport and answers with an interface that extends the widget's
 * own list of children. An item's interface stores just the area and an item number, and looks up
 * text, place and visibility on the surface when asked, so it needs no update when an item
 * changes. Interfaces are made on first request and found again through the id kept for each item.
 */
#include "app/surfaceaccessible.h"

#include <map>

#include "app/clientarea.h"
#include "form/formlook.h"

namespace {

// One item of the surface: its text as name, its place on screen.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(ClientArea* area, int item) : area_(area), item_(item) { }
    bool isValid() const override { return !area_.isNull(); }
    // An item has no QObject behind it, so its validity hangs on the area instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return area_ ? QAccessible::queryAccessibleInterface(area_->viewport()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!area_ || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        const SurfaceItem& it = Item();
        if (item_ == kImage1Item)
            return t == QAccessible::Name ? QStringLiteral("Bild") : QString();
        // simplified() turns line breaks and runs of spaces into single spaces, so a caption set
        // on two lines is read as one phrase.
        return t == QAccessible::Name ? it.text.simplified() : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!area_)
            return {};
        // Item rectangles are in content coordinates. With the window scrolled by (200, 150), an
        // item at (300, 200) lies at (100, 50) in the viewport, which is then mapped to the
        // screen.
        const QRect r = Item().rect.translated(-area_->ScrollOffset());
        return QRect(area_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override
    {
        return item_ == kImage1Item ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !area_ || !Item().visible;
        return s;
    }

private:
    // Dereferences the area, so callers test area_ first.
    const SurfaceItem& Item() const { return area_->surface.Item(item_); }
    // Becomes null when the area is destroyed, as an interface held by the cache can outlive it.
    QPointer<ClientArea> area_;
    int item_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The parent alone does not decide: a scroll area has other child widgets, such as those
    // holding its scroll bars. A null result leaves the object to Qt's other factories.
    if (auto* area = qobject_cast<ClientArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return new SurfaceAccessible(widget, area);
    return nullptr;
}

}   // namespace

void InstallSurfaceAccessibility()
{
    // Every window shares the one factory, installed with the first.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
}

// One interface per item for as long as the viewport's interface lives; the
// accessibility cache owns them.
QAccessibleInterface* SurfaceAccessible::ItemInterface(int item) const
{
    // A stored id may no longer lead to a valid interface; then a new one is made and its id
    // replaces the old.
    auto found = itemIds_.find(item);
    if (found != itemIds_.end())
        if (QAccessibleInterface* iface = QAccessible::accessibleInterface(found->second))
            if (iface->isValid())
                return iface;
    auto* iface = new ItemAccessible(area_, item);
    itemIds_[item] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

SurfaceAccessible::SurfaceAccessible(QWidget* viewport, ClientArea* area)
    : QAccessibleWidget(viewport, QAccessible::Client), area_(area)
{ }

// In ascending item number. Positions in this list serve as child indexes, so showing or hiding an
// item shifts those after it: with 3 widgets and items 0, 2 and 5 visible, item 2 is child 4, and
// child 3 once item 0 is hidden.
QList<int> SurfaceAccessible::VisibleItems() const
{
    QList<int> visible;
    const WindowSurface& surface = area_->surface;
    for (int i = 0; i < surface.ItemCount(); ++i)
        if (surface.Item(i).visible)
            visible.append(i);
    return visible;
}

int SurfaceAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(VisibleItems().size());
}

QAccessibleInterface* SurfaceAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets)
        return QAccessibleWidget::child(index);
    const QList<int> items = VisibleItems();
    const int i = index - widgets;
    return i >= 0 && i < items.size() ? ItemInterface(items[i]) : nullptr;
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int widgets = QAccessibleWidget::childCount();
    const QList<int> items = VisibleItems();
    // Comparing may create interfaces for items not yet asked for. A widget child, or an item now
    // hidden, matches none and goes to the base class.
    for (int i = 0; i < items.size(); ++i)
        if (ItemInterface(items[i]) == child)
            return widgets + i;
    return QAccessibleWidget::indexOfChild(child);
}
