#include "win32/language.h"

#include <gtest/gtest.h>

#include "testing/env_guard.h"

namespace
{
struct LangCase
{
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LANGID expected;
};

TEST(UserLanguage, FollowsTheFirstLocaleVariableSet)
{
    const LangCase cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", 0x0804},
        {"C", nullptr, "zh_CN.UTF-8", 0x0409},      // LC_ALL wins, C is English
        {"", "zh_TW.Big5", "de_DE.UTF-8", 0x0404},  // an empty LC_ALL counts as unset
        {nullptr, nullptr, "zh_HK.UTF-8", 0x0C04},
        {nullptr, nullptr, "zh_SG", 0x1004},
        {nullptr, nullptr, "en_GB.UTF-8", 0x0809},
        {nullptr, nullptr, "de_AT@euro", 0x0C07},
        {nullptr, nullptr, "es_ES.UTF-8", 0x0C0A},
        {nullptr, nullptr, "es_AR.UTF-8", 0x0C0A},  // unlisted region: the language's first id
        {nullptr, nullptr, "fr_CH.UTF-8", 0x100C},
        {nullptr, nullptr, "nn_NO.UTF-8", 0x0814},
        {nullptr, nullptr, "sv_FI.UTF-8", 0x081D},
        {nullptr, nullptr, "sl_SI.UTF-8", 0x0424},
        {nullptr, nullptr, "pt", 0x0416},
        {nullptr, nullptr, "POSIX", 0x0409},
        {nullptr, nullptr, "tlh_KX.UTF-8", 0x0409},  // unknown language
        {nullptr, nullptr, nullptr, 0x0409},
    };
    for (const LangCase& c : cases)
    {
        kvtest::EnvGuard env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(GetUserDefaultLangID(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}
}  // namespace
