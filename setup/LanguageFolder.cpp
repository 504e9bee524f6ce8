#include "setup/LanguageFolder.h"

#include <algorithm>
#include <initializer_list>

namespace
{
struct LanguageFolderRow
{
    const char* folder;
    std::initializer_list<LANGID> ids;
};

const LanguageFolderRow kLanguageFolders[] = {
    {"CHINESETAIWAN", {0x0404, 0x0C04, 0x1004}},
    {"ChinesePRC", {0x0804}},
    {"CZECH", {0x0405}},
    {"DANISH", {0x0406}},
    {"GERMAN", {0x0407, 0x0807, 0x0C07, 0x1007, 0x1407}},
    {"GREEK", {0x0408}},
    {"SPANISH", {0x040A, 0x080A, 0x0C0A, 0x100A, 0x140A, 0x180A, 0x1C0A, 0x200A, 0x240A, 0x280A,
                 0x2C0A, 0x300A, 0x340A, 0x380A, 0x3C0A, 0x400A, 0x440A, 0x480A, 0x4C0A, 0x500A}},
    {"FINNISH", {0x040B}},
    {"FRENCH", {0x040C, 0x080C, 0x0C0C, 0x100C, 0x140C, 0x180C}},
    {"ITALIAN", {0x0410, 0x0810}},
    {"JAPANESE", {0x0411}},
    {"KOREAN", {0x0412, 0x0812}},
    {"NORWEGIAN", {0x0414, 0x0814}},
    {"POLISH", {0x0415}},
    {"PORTUGUESE", {0x0416, 0x0816}},
    {"RUSSIAN", {0x0419}},
    {"SLOVAK", {0x041B}},
    {"SWEDISH", {0x041D, 0x081D}},
    {"SLOVENIAN", {0x0424}},
    {"ENGLISHUK", {0x0809}},
};
}  // namespace

const char* GetLanguageFolder(LANGID id)
{
    for (const LanguageFolderRow& row : kLanguageFolders)
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) return row.folder;
    return "ENGLISH";
}
