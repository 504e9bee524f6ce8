#include "system/core/SysIme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32ui/imm.h"

namespace
{
TEST(SysIme, KeyValidation)
{
    const struct
    {
        UINT ch;
        int fileName, key;
    } cases[] = {{'{', 1, 1}, {'|', 0, 1}, {'.', 0, 1}, {'0', 1, 1}, {'Z', 1, 1}, {'_', 1, 1},
                 {' ', 1, 1}, {'&', 1, 1}, {'*', 1, 1}, {'+', 1, 1}, {'-', 1, 1}, {'~', 0, 1},
                 {31, 0, 0},  {127, 0, 0}, {'}', 0, 1}, {'/', 0, 1}, {0xD6, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CSysIme::IsValidFileNameKey(c.ch), c.fileName) << c.ch;
        EXPECT_EQ(CSysIme::IsValidKey(c.ch), c.key) << c.ch;
    }
}

TEST(SysIme, WithoutAContextNothingIsRead)
{
    plat::ImmTest_Reset();
    CSysIme ime;
    EXPECT_EQ(CSysIme::GetSystemIme(), &ime);
    EXPECT_EQ(ime.Build(nullptr), 0);
    EXPECT_EQ(ime.Render(nullptr), 1);
    EXPECT_EQ(ime.IsEnabled(), 0);
    char16_t out[8] = u"old";
    ime.GetResult(out);
    EXPECT_EQ(std::u16string(out), u"");
    EXPECT_EQ(std::u16string(ime.GetCandidataListBuff()), u"");
    EXPECT_EQ(ime.CheckCompInput(), 0);
    EXPECT_EQ(ime.GetCodePage(), 0u);
    EXPECT_EQ(ime.SetImeState(nullptr, 1), 0);
    EXPECT_EQ(ime.CandidateToString(nullptr), 0);
}

class ScriptedIme : public testing::Test
{
protected:
    ScriptedIme()
    {
        plat::ImmTest_Reset();
        ime.Build(window);
        context = ImmGetContext(window);
    }
    ~ScriptedIme() override { plat::ImmTest_Reset(); }
    void Script(DWORD layout, BOOL open, DWORD conversion)
    {
        script.layout = layout;
        script.open = open;
        script.conversion = conversion;
        ASSERT_TRUE(plat::ImmTest_Script(context, script));
    }

    HWND window = reinterpret_cast<HWND>(uintptr_t(0x700));
    HIMC context = nullptr;
    plat::ImmScript script;
    CSysIme ime;
};

TEST_F(ScriptedIme, StringsAreReadInBothWidthsAndCandidatesMakeOneLine)
{
    script.resultW = u"中文";
    script.resultA = "汉字";
    script.compositionW = u"zhong";
    script.compositionReadingA = "zh";
    script.candidates = {"a", "b", "c"};
    Script(0x08040804, TRUE, 1);
    EXPECT_EQ(ime.IsEnabled(), 1);
    char16_t out[CSysIme::TEXT_SIZE];
    ime.GetResult(out);
    EXPECT_EQ(std::u16string(out), u"中文");
    EXPECT_EQ(std::u16string(ime.GetResultBuff()), u"zhong");
    ime.SetUnicode(0);
    ime.GetResult(out);
    EXPECT_EQ(std::u16string(out), u"汉字");
    EXPECT_EQ(std::u16string(ime.GetResultBuff()), u"zh");
    EXPECT_EQ(std::u16string(ime.GetCandidataListBuff()), u"1:a 2:b 3:c ");
    // Disabled, nothing is read: the last text stays.
    ime.ImeEnbale(0);
    EXPECT_EQ(ime.IsValild(), 0);
    EXPECT_EQ(std::u16string(ime.GetResultBuff()), u"zh");
    ime.ClearResult();
    EXPECT_EQ(std::u16string(ime.GetResultBuff()), u"");
    EXPECT_EQ(plat::ImmTest_Notifications(), std::vector<DWORD>{17});

    // A long result string is cut at 519 characters.
    ime.ImeEnbale(1);
    ime.SetUnicode(1);
    script.resultW.assign(700, u'x');
    Script(0x08040804, TRUE, 1);
    ime.GetResult(out);
    EXPECT_EQ(std::u16string(out).size(), 519u);
}

TEST_F(ScriptedIme, ThePageOfTheCandidateList)
{
    script.candidates = {"a", "b", "c", "d", "e"};
    script.pageStart = 3;
    script.pageSize = 4;
    Script(0x08040804, FALSE, 0);
    EXPECT_EQ(std::u16string(ime.GetCandidataListBuff()), u"1:d 2:e ");
    // A list whose offsets point past its size stops there.
    uint8_t raw[40] = {};
    auto* list = reinterpret_cast<CANDIDATELIST*>(raw);
    list->dwSize = sizeof(raw);
    list->dwCount = 3;
    list->dwPageSize = 9;
    list->dwOffset[0] = 36;
    raw[36] = 'q';
    const DWORD past = 1000;
    std::memcpy(raw + 28, &past, 4);
    EXPECT_EQ(ime.CandidateToString(list), 1);
    ime.ClearCandidataList();
}

TEST_F(ScriptedIme, CompositionStateFollowsTheLayout)
{
    const struct
    {
        DWORD layout;
        BOOL open;
        DWORD conversion;
        DWORD codePage;
        int composing;
    } cases[] = {
        {0x08040804, FALSE, 1, 936, 1},                                 // simplified Chinese, native mode
        {0x04040404, FALSE, 8, 950, 1},                                 // traditional Chinese, full shape
        {0x08040804, TRUE, 0, 936, 0},  {0x04110411, TRUE, 0, 932, 1},  // Japanese: the open state
        {0x04120412, FALSE, 1, 949, 1},                                 // Korean
        {0x04090409, TRUE, 1, 0, 1},                                    // English: composing unchanged
    };
    for (const auto& c : cases)
    {
        Script(c.layout, c.open, c.conversion);
        EXPECT_EQ(ime.CheckCompInput(), c.composing) << std::hex << c.layout;
        EXPECT_EQ(ime.GetCodePage(), c.codePage) << std::hex << c.layout;
    }
}

TEST_F(ScriptedIme, SwitchingSimulatesTheLayoutsHotKeysThenSetsTheMode)
{
    Script(0x08040804, FALSE, 0);
    ime.CheckCompInput();
    EXPECT_EQ(ime.SwitchToCompInput(1), 1);  // the hot key changes nothing here: the mode is set
    EXPECT_EQ(plat::ImmTest_SimulatedHotKeys(), std::vector<DWORD>{16});
    EXPECT_EQ(plat::ImmTest_Conversion(), 1u);
    EXPECT_EQ(ime.SwitchToCompInput(0), 0);
    EXPECT_EQ(plat::ImmTest_Conversion(), 0u);
    EXPECT_EQ(ime.SwitchToCompInput(0), 0);  // already off: no hot key
    EXPECT_EQ(plat::ImmTest_SimulatedHotKeys(), (std::vector<DWORD>{16, 16}));

    Script(0x04110411, FALSE, 0);
    ime.CheckCompInput();
    EXPECT_EQ(ime.SwitchToCompInput(1), 1);
    EXPECT_TRUE(ImmGetOpenStatus(context));
    EXPECT_EQ(plat::ImmTest_SimulatedHotKeys(), std::vector<DWORD>{48});
    EXPECT_EQ(ime.DisableIme(), TRUE);

    Script(0x04120412, FALSE, 0);
    EXPECT_EQ(ime.SwitchToCompInput(1), 1);
    EXPECT_EQ(ime.DisableIme(), TRUE);
    EXPECT_EQ(plat::ImmTest_SimulatedHotKeys(), (std::vector<DWORD>{81, 82}));

    Script(0x08040804, FALSE, 0);
    ime.MoveAllWindowsAway();
    EXPECT_EQ(plat::ImmTest_StatusWindowPos().x, 2000);
    EXPECT_EQ(plat::ImmTest_StatusWindowPos().y, 2000);
}
}  // namespace
