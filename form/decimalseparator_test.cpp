// The decimal separator the sugar levels are written with, from the locale's.
#include "form/decimalseparator.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalSeparator, TheLocalesFirstCharacterOrAPointWhereItNamesNone)
{
    static const struct {
        QString point;
        const char* want;
    } cases[] = {
        {QStringLiteral(","), ","},           {QStringLiteral("."), "."}, {QString(), "."},
        {QStringLiteral("\u066B"), "\u066B"},   // the Arabic decimal separator, in UTF-8
        {QStringLiteral(",."), ","},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalSeparatorOf(c.point), c.want) << c.point.toStdString();
}

}   // namespace
