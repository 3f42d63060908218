#include "form/formlook.h"

#include <QFontDatabase>

#include "colour/colourcode.h"

// The faces are named as fontconfig lists them (fonts-liberation2 and
// fonts-urw-base35), so Qt finds them in its font database at once; a family
// that is not installed would cost a fallback search over every installed face.
QFont SystemFont(int pixelSize)
{
    QFont f = ArialFont(pixelSize);
    f.setBold(true);
    return f;
}

QColor StartGreen()
{
    return QColor::fromRgb(CodeToRgb(kStartGreenCode));
}

QFont CalligraphyFont(int pixelSize)
{
    // fonts-urw-base35 installs Z003 as Type 1 (.pfb, .t1) and as OpenType
    // (.otf); Qt's font database keeps the face fontconfig lists last, the
    // .pfb, whose opening and glyph loading cost several times the OpenType
    // face's. Registered before the first font is used, the OpenType file is
    // the one drawn with; where it is missing, the installed family stands.
    static const bool registered = QFontDatabase::addApplicationFont(QString::fromLatin1(kCalligraphyFontFile)) != -1;
    (void)registered;
    QFont f(QStringLiteral("Z003"));
    f.setPixelSize(pixelSize);
    return f;
}

// The face that stands for Arial, of the same widths.
QFont ArialFont(int pixelSize)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    return f;
}
