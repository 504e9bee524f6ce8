#include "brelix/WordFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"

namespace
{
TEST(WordFilter, TextsAreRefusedCleanedOrPassedAndNamesChecked)
{
    kvtest::TempDir dir;
    dir.WriteFile("Hardcore.txt", "evil\r\n\r\n  curse  \n");
    dir.WriteFile("Doubt.txt", "darn\nheck\n");
    dir.WriteFile("name.txt", "admin\n");
    IWordFilter* filter = nullptr;
    EXPECT_EQ(BX_CreateWordFilter(nullptr, 0), E_POINTER);
    EXPECT_EQ(BX_CreateWordFilter(&filter, 1), E_INVALIDARG);
    EXPECT_EQ(filter, nullptr);
    ASSERT_EQ(BX_CreateWordFilter(&filter, 0), S_OK);
    ASSERT_NE(filter, nullptr);
    const std::string hard = dir.File("Hardcore.txt"), doubt = dir.File("Doubt.txt"), names = dir.File("name.txt");
    SNormalWordFilterInit init;
    init.pszHardcoreFile = hard.c_str();
    init.pszDoubtFile = doubt.c_str();
    init.wReplaceChar = u'#';
    init.pszNameFile = names.c_str();
    init.nMaxNameLength = 8;
    ASSERT_EQ(filter->Init(&init), S_OK);
    EXPECT_EQ(filter->Init(nullptr), E_POINTER);
    ASSERT_EQ(filter->Init(&init), S_OK);

    const struct
    {
        const char16_t* text;
        int result;
        const char16_t* clean;
    } texts[] = {{u"hello there", 0, nullptr},
                 {u"an evil plan", 2, nullptr},
                 {u"you curse", 2, nullptr},
                 {u"darn it, heck, darn", 1, u"#### it, ####, ####"},
                 {u"", 0, nullptr}};
    for (const auto& t : texts)
    {
        char16_t out[256] = {u'?', 0};
        int length = -1;
        EXPECT_EQ(filter->CheckText(t.text, &length, out), t.result) << static_cast<int>(t.text[0]);
        if (t.clean)
        {
            EXPECT_EQ(std::u16string(out), t.clean);
            EXPECT_EQ(length, static_cast<int>(std::u16string(t.clean).size() * 2));
        }
        else
        {
            EXPECT_EQ(out[0], u'?');  // untouched
        }
    }
    EXPECT_EQ(filter->CheckText(u"heck", nullptr, nullptr), 1);
    EXPECT_EQ(filter->CheckText(nullptr, nullptr, nullptr), 0);

    const struct
    {
        const char16_t* name;
        int ok;
    } names_[] = {{u"Hero", 1}, {u"evilone", 0}, {u"darnit", 0}, {u"theadmin", 0}, {u"ninechars", 0}, {u"", 0}};
    for (const auto& n : names_) EXPECT_EQ(filter->CheckName(n.name), n.ok) << static_cast<int>(n.name[0]);
    EXPECT_EQ(filter->CheckName(nullptr), 0);
    BX_DestoryWordFilter(filter);
}

TEST(WordFilter, MissingListsFilterNothing)
{
    IWordFilter* filter = nullptr;
    ASSERT_EQ(BX_CreateWordFilter(&filter, 0), S_OK);
    SNormalWordFilterInit init;
    init.pszHardcoreFile = "/no/such/Hardcore.txt";
    ASSERT_EQ(filter->Init(&init), S_OK);
    EXPECT_EQ(filter->CheckText(u"anything at all", nullptr, nullptr), 0);
    EXPECT_EQ(filter->CheckName(u"Anyone"), 1);
    init.bCheckNames = 0;
    ASSERT_EQ(filter->Init(&init), S_OK);
    EXPECT_EQ(filter->CheckName(u"a name far longer than twenty"), 1);
    BX_DestoryWordFilter(filter);
    BX_DestoryWordFilter(nullptr);
}
}  // namespace
