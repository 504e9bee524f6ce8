// The user's language id from the locale environment variables.

#include "win32/language.h"

#include <cstdlib>
#include <string_view>

namespace
{
struct LocaleLangId
{
    std::string_view name;  // language_REGION
    LANGID id;
};

// In language order; the first row of a language is its id for an unlisted region.
constexpr LocaleLangId kLocaleLangIds[] = {
    {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_SG", 0x1004}, {"en_US", 0x0409}, {"en_GB", 0x0809},
    {"cs_CZ", 0x0405}, {"da_DK", 0x0406}, {"de_DE", 0x0407}, {"de_CH", 0x0807}, {"de_AT", 0x0C07}, {"el_GR", 0x0408},
    {"es_ES", 0x0C0A}, {"es_MX", 0x080A}, {"fi_FI", 0x040B}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C}, {"fr_CA", 0x0C0C},
    {"fr_CH", 0x100C}, {"it_IT", 0x0410}, {"it_CH", 0x0810}, {"ja_JP", 0x0411}, {"ko_KR", 0x0412}, {"nb_NO", 0x0414},
    {"nn_NO", 0x0814}, {"nl_NL", 0x0413}, {"pl_PL", 0x0415}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816}, {"ru_RU", 0x0419},
    {"sk_SK", 0x041B}, {"sl_SI", 0x0424}, {"sv_SE", 0x041D}, {"sv_FI", 0x081D},
};

constexpr LANGID kEnglishUnitedStates = 0x0409;

const char* LocaleSetting()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return nullptr;
}
}  // namespace

LANGID GetUserDefaultLangID()
{
    const char* setting = LocaleSetting();
    if (!setting) return kEnglishUnitedStates;
    std::string_view locale(setting);
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = locale.substr(0, locale.find('_'));
    if (language.size() < 2) return kEnglishUnitedStates;  // "C", "POSIX"
    LANGID first = 0;
    for (const LocaleLangId& row : kLocaleLangIds)
    {
        if (row.name == locale) return row.id;
        if (first == 0 && row.name.substr(0, row.name.find('_')) == language) first = row.id;
    }
    return first != 0 ? first : kEnglishUnitedStates;
}
