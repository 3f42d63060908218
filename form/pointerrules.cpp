#include "form/pointerrules.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>

#include "view/controls.h"

PointerButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return PointerButton::Left;
    case Qt::RightButton: return PointerButton::Right;
    default: return PointerButton::Middle;
    }
}

QPoint ClientPixel(QPointF position)
{
    // Far beyond any screen the position is held, so that the whole number
    // always exists (a position is never that far, but a cast from a double
    // out of an int's range would be undefined).
    static constexpr double kFar = 1 << 24;
    const auto whole = [](double v) { return int(std::floor(std::clamp(v, -kFar, kFar))); };
    return {whole(position.x()), whole(position.y())};
}

QPointF PositionIn(QPointF position, QPointF scenePosition, QPoint corner)
{
    const QPointF exact = scenePosition - QPointF(corner);
    const QPointF off = exact - position;
    return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1 ? exact : position;
}

QPointF PositionIn(const QMouseEvent& event, QPoint corner)
{
    return PositionIn(event.position(), event.scenePosition(), corner);
}

PointerEvent PointerRules::To(PointerEvent::Kind kind, int item, QPoint client) const
{
    return {kind, item, item >= 0 ? surface_.ToItem(item, client) : client, client};
}

std::vector<PointerEvent> PointerRules::Press(PointerButton button, QPointF position)
{
    const QPoint client = ClientPixel(position);
    // A left press that starts a hold is first a move to its point. The pointer
    // may not have moved since what lies under it changed (a button, a help box
    // or a dialog went away), and then no move has told the item where it is.
    std::vector<PointerEvent> events;
    if (button == PointerButton::Left && held_ == kNoHold)
        events = Move(client, false);
    const std::vector<PointerEvent> press = PressOnly(button, client);
    events.insert(events.end(), press.begin(), press.end());
    return events;
}

std::vector<PointerEvent> PointerRules::PressOnly(PointerButton button, QPoint client)
{
    const int target = held_ != kNoHold ? held_ : surface_.ItemAt(client);
    if (button == PointerButton::Left && held_ == kNoHold) {
        held_ = target;
        heldBySecondPress_ = false;
    }
    if (target < 0)
        return {};
    return {To(PointerEvent::Press, target, client)};
}

std::vector<PointerEvent> PointerRules::SecondPress(PointerButton button, QPointF position)
{
    const QPoint client = ClientPixel(position);
    // A left second press inside the hold of the first (as when both presses
    // arrive) starts nothing new.
    std::vector<PointerEvent> events;
    if (button != PointerButton::Left || held_ == kNoHold)
        events = PressOnly(button, client);
    if (button == PointerButton::Left)
        heldBySecondPress_ = true;
    return events;
}

std::vector<PointerEvent> PointerRules::Move(QPointF position, bool overControl)
{
    const QPoint client = ClientPixel(position);
    if (held_ == kNoHold && overControl)
        return {};
    const int under = surface_.ItemAt(client);
    std::vector<PointerEvent> events = {To(PointerEvent::Hover, under, client)};
    const int target = held_ != kNoHold ? held_ : under;
    if (target >= 0)
        events.push_back(To(PointerEvent::Move, target, client));
    return events;
}

std::vector<PointerEvent> PointerRules::Release(PointerButton button, QPointF position, bool overControl)
{
    const QPoint client = ClientPixel(position);
    if (held_ == kNoHold && overControl)
        return {};
    const int target = held_ != kNoHold ? held_ : surface_.ItemAt(client);
    std::vector<PointerEvent> events;
    if (button == PointerButton::Left && held_ != kNoHold) {
        held_ = kNoHold;
        if (target >= 0 && !heldBySecondPress_ && surface_.Item(target).rect.contains(client + surface_.Scroll()))
            events.push_back(To(PointerEvent::Click, target, client));
    }
    if (target >= 0)
        events.push_back(To(PointerEvent::Release, target, client));
    return events;
}

std::vector<PointerEvent> PointerRules::HoldLost()
{
    const int target = held_;
    held_ = kNoHold;
    if (target < 0)
        return {};
    const QPoint at(-1, -1);
    return {{PointerEvent::Release, target, at, surface_.FromItem(target, at)}};
}

PointerAct ActOf(const PointerEvent& e)
{
    const bool swatch = IsSwatch(e.item), picture = e.item == kImage1Item;
    switch (e.kind) {
    case PointerEvent::Hover: return swatch ? PointerAct::kHand : PointerAct::kArrow;
    case PointerEvent::Press: return swatch ? PointerAct::kDragDown : PointerAct::kNone;
    case PointerEvent::Move:
        return swatch ? PointerAct::kDragMove : picture ? PointerAct::kReaderPointer : PointerAct::kNone;
    case PointerEvent::Release: return swatch ? PointerAct::kDragUp : PointerAct::kNone;
    case PointerEvent::Click:
        return IsSampleSwatch(e.item) ? PointerAct::kSwatchClick
               : picture              ? PointerAct::kReaderClick
                                      : PointerAct::kNone;
    }
    return PointerAct::kNone;
}

namespace {

std::vector<PointerAction> WithActs(const std::vector<PointerEvent>& events)
{
    std::vector<PointerAction> actions;
    actions.reserve(events.size());
    for (const PointerEvent& e : events)
        actions.push_back({ActOf(e), e});
    return actions;
}

}   // namespace

std::vector<PointerAction> PointerRules::Handle(const QMouseEvent& event, QPoint corner)
{
    // The second press of a double click reaches Qt's widgets only as a
    // double-click event, not as a press (QTest sends both).
    const QPointF position = PositionIn(event, corner);
    const bool overControl = surface_.UnderControl(ClientPixel(position));
    const PointerButton button = ButtonOf(event.button());
    switch (event.type()) {
    case QEvent::MouseButtonPress: return WithActs(Press(button, position));
    case QEvent::MouseButtonDblClick: return WithActs(SecondPress(button, position));
    case QEvent::MouseButtonRelease: return WithActs(Release(button, position, overControl));
    case QEvent::MouseMove: return WithActs(Move(position, overControl));
    default: return {};
    }
}

std::vector<PointerAction> PointerRules::Lost()
{
    return WithActs(HoldLost());
}
