// The five help boxes: a menu item shows one, a click on its text hides it.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/mainform.h"

void TForm1::ShowHelpBox(int box)
{
    // Showing never restacks: the boxes keep their place among the fields.
    Memo(box)->show();
    client_->UpdateExtent();
}

void TForm1::ReadClick() { ShowHelpBox(1); }
void TForm1::mixClick() { ShowHelpBox(2); }
void TForm1::blodbrukClick() { ShowHelpBox(3); }
void TForm1::Husm1Click() { ShowHelpBox(4); }
void TForm1::Villkormm1Click() { ShowHelpBox(5); }

void TForm1::MemoClick(int box)
{
    QPlainTextEdit* memo = Memo(box);
    const QRect covered = memo->geometry().translated(client_->ScrollOffset());
    HideControl(memo);
    // What lay under the box is drawn anew, so marker dots there are gone.
    client_->RenderContent(covered);
    client_->UpdateExtent();
    if (!NotStarted)
        Edit(45)->setFocus();
}
