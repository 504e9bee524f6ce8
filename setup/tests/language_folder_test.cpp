#include "setup/LanguageFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(LanguageFolder, PicksTheFolderByLanguageId)
{
    const struct
    {
        LANGID id;
        const char* folder;
    } cases[] = {
        {0x0804, "ChinesePRC"}, {0x0404, "CHINESETAIWAN"}, {0x0C04, "CHINESETAIWAN"}, {0x1004, "CHINESETAIWAN"},
        {0x0809, "ENGLISHUK"},  {0x0409, "ENGLISH"},       {0x0C09, "ENGLISH"},       {0x0413, "ENGLISH"},
        {0x0C0A, "SPANISH"},    {0x500A, "SPANISH"},       {0x1407, "GERMAN"},        {0x180C, "FRENCH"},
        {0x0812, "KOREAN"},     {0x0814, "NORWEGIAN"},     {0x0816, "PORTUGUESE"},    {0x081D, "SWEDISH"},
        {0x0424, "SLOVENIAN"},  {0x041B, "SLOVAK"},        {0x0405, "CZECH"},         {0x0000, "ENGLISH"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(GetLanguageFolder(c.id)), c.folder) << std::hex << c.id;
}
}  // namespace
