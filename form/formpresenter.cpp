/*
 * Passes the window's events on to the tools and settles what needs more than one of them. The
 * start screen's rules decide whether a file command runs or gives a reminder, and whether the key
 * field takes the focus after a help box. The reader's results go on to the samples from here, so
 * the tools need not know each other.
 */
#include "form/formpresenter.h"

#include "base/fileerror.h"
#include "view/controls.h"

FormPresenter::FormPresenter(ToolView& view, const std::string& pictureName, bool wayland)
    : view_(view), mixer_(view), reader_(view, pictureName), samples_(view), drag_(view), help_(view), start_(view),
      firstRestore_(wayland)
{ }

void FormPresenter::FormActivate()
{
    reader_.Activate();
    samples_.Activate();
    start_.FormActivate(firstRestore_.AtActivation());
}

void FormPresenter::Button4Click()
{
    start_.Button4Click();
    try {
        // A FileError thrown here skips the Focus call below; exceptions of other types pass
        // through to the caller.
        reader_.LoadStartPicture();
        view_.Focus(Field(kKeyField));
    } catch (const FileError& e) {
        view_.ShowError(e.what());
    }
}

void FormPresenter::Bild1Click()
{
    if (start_.Rules().OnFileCommand() == StartRules::FileCommand::Reminder)
        start_.StartReminder();
    else
        reader_.Bild1Click();
}

void FormPresenter::blodcolClick()
{
    if (start_.Rules().OnFileCommand() == StartRules::FileCommand::Reminder)
        start_.StartReminder();
    else
        samples_.blodcolClick();
}

void FormPresenter::Edit45KeyPress(char32_t key)
{
    const std::optional<EstimateSeries> estimate = reader_.Edit45KeyPress(key);
    // The samples are told of every key, also when the reader returns no estimate. The reading is
    // fetched after the reader has handled the key, so it includes what that key changed.
    samples_.EstimateKeys(estimate, reader_.Model().Reading());
}

void FormPresenter::MemoClick(int box)
{
    help_.MemoClick(box, start_.Rules().KeyFieldAfterHelpBox());
}
