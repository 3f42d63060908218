/*
 * Shows and hides the boxes through the view, and arms the rules' watch after a closing click.
 */
#include "form/helpboxes.h"

#include "view/controls.h"

void HelpBoxes::ShowHelpBox(int box)
{
    view_.Show(HelpBox(box));
    view_.UpdateExtent();
}

void HelpBoxes::MemoClick(int box, bool keyField)
{
    view_.HideUncovering(HelpBox(box));
    if (keyField)
        view_.Focus(Field(kKeyField));
    rules_.Closed();
}
