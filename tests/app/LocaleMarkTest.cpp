// The decimal mark of each locale name, as the desktop's own Qt knows it: the table that the
// import (and the statically linked renderer) uses must say the same for every locale.
#include <QLocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/ShownNumber.h"

namespace {

DecimalMark QtMark(const QLocale& locale)
{
    const QString mark = locale.decimalPoint();
    return mark == "," ? DecimalMark::Comma : mark == "." ? DecimalMark::Point : DecimalMark::Undecided;
}

}   // namespace

TEST(LocaleDecimalMark, AgreesWithQtForEveryLocale)
{
    int checked = 0;
    for (const QLocale& listed :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString name = listed.name();   // language_TERRITORY, as LC_NUMERIC names it
        if (name == "C")
            continue;
        // The name stands for the language's usual script, as a locale variable's name does.
        EXPECT_EQ(DecimalMarkOfLocale(name.toStdString()), QtMark(QLocale(name))) << name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST(LocaleDecimalMark, NamesAsTheEnvironmentGivesThem)
{
    using enum DecimalMark;
    const struct {
        const char* name;
        DecimalMark mark;
    } cases[] = {
        {"de_DE.UTF-8", Comma}, {"de_CH.utf8", Point},  {"fr_FR@euro", Comma},  {"pt_BR.ISO-8859-1", Comma},
        {"en_US.UTF-8", Point}, {"es_MX", Point},       {"es_ES", Comma},       {"no_NO", Comma},
        {"C", Undecided},       {"POSIX", Undecided},   {"C.UTF-8", Undecided}, {"", Undecided},
        {"ar_EG", Undecided},   {"ja_JP.eucJP", Point},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalMarkOfLocale(c.name), c.mark) << c.name;

    // The environment as it was, afterwards: other tests read it.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        saved.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("LC_ALL", "", 1);   // empty: unset, as for the C library
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalMark(), Comma);
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(LocaleDecimalMark(), Point);
    for (const auto& [variable, value] : saved) {
        if (value)
            setenv(variable, value->c_str(), 1);
        else
            unsetenv(variable);
    }
}
