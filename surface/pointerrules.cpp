#include "surface/pointerrules.h"

PointerButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return PointerButton::Left;
    case Qt::RightButton: return PointerButton::Right;
    default: return PointerButton::Middle;
    }
}

PointerEvent PointerRules::To(PointerEvent::Kind kind, int item, QPoint client) const
{
    return {kind, item, item >= 0 ? surface_.ToItem(item, client) : client, client};
}

std::vector<PointerEvent> PointerRules::Press(PointerButton button, QPoint client)
{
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

std::vector<PointerEvent> PointerRules::SecondPress(PointerButton button, QPoint client)
{
    // A left second press inside the hold of the first (as when both presses
    // arrive) starts nothing new.
    std::vector<PointerEvent> events;
    if (button != PointerButton::Left || held_ == kNoHold)
        events = PressOnly(button, client);
    if (button == PointerButton::Left)
        heldBySecondPress_ = true;
    return events;
}

std::vector<PointerEvent> PointerRules::Move(QPoint client, bool overControl)
{
    if (held_ == kNoHold && overControl)
        return {};
    const int under = surface_.ItemAt(client);
    std::vector<PointerEvent> events = {To(PointerEvent::Hover, under, client)};
    const int target = held_ != kNoHold ? held_ : under;
    if (target >= 0)
        events.push_back(To(PointerEvent::Move, target, client));
    return events;
}

std::vector<PointerEvent> PointerRules::Release(PointerButton button, QPoint client, bool overControl)
{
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
