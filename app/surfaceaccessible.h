// app/surfaceaccessible.h — the labels, swatches and picture that the client
// area draws are no widgets, so a screen reader would not see them. These
// interfaces list them as children of the client area, each with its text.
#pragma once

#include <map>

#include <QAccessibleWidget>

class ClientArea;

// Installs the factory that gives the client area's viewport its interface.
void InstallSurfaceAccessibility();

// The viewport: its child widgets first, then the visible surface items.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(QWidget* viewport, ClientArea* area);
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<int> VisibleItems() const;
    QAccessibleInterface* ItemInterface(int item) const;

    ClientArea* area_;
    mutable std::map<int, QAccessible::Id> itemIds_;
};
