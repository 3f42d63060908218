/*
 * Keeps one pending flag for each box and one watch flag for all of them; asking Release or
 * AsSinglePress also changes that state, so each event must be reported once.
 */
#include "form/helpboxrules.h"

#include <cstddef>

void HelpBoxRules::Press(int box, PointerButton button)
{
    if (button == PointerButton::Left)
        pressed_[static_cast<std::size_t>(box)] = true;
}

bool HelpBoxRules::Release(int box, PointerButton button, bool inside)
{
    // Another button returns before the flag is touched, so a pending left press survives it.
    if (button != PointerButton::Left)
        return false;
    // A reference, so that clearing it below clears the box's own flag; click is worked out before
    // that.
    bool& pressed = pressed_[static_cast<std::size_t>(box)];
    const bool click = pressed && inside;
    pressed = false;
    return click;
}

bool HelpBoxRules::AsSinglePress(bool secondOfDouble)
{
    const bool single = watching_ && secondOfDouble;
    watching_ = false;
    return single;
}
