#pragma once
// The user's language, as Windows numbers it, from the process's locale settings.

#include "win32/types.h"

using LANGID = WORD;

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale
// ("zh_CN.UTF-8", "de_AT@euro"); its language and region pick the id ("zh_CN" 0x0804,
// "en_GB" 0x0809, ...). A known language with an unlisted region takes the language's first
// id; "C", "POSIX", nothing set or an unknown language give 0x0409 (English, United States).
LANGID GetUserDefaultLangID();
