#include "system/core/ConsoleCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "system/core/PathMng.h"
#include "system/tests/core/console_capture.h"
#include "testing/temp_dir.h"

namespace
{
using systest::ConsoleCapture;
using Lines = std::vector<std::u16string>;

class RecordingConHandler : public IConsoleHandler
{
public:
    void OnCommand(int id, CConsoleParms* parms) override
    {
        calls.push_back(u"cmd" + std::u16string(1, char16_t(u'0' + id)) + u":" + parms->GetText());
    }
    void OnVarChanged(DWORD user, void* value, CConsoleParms* parms) override
    {
        calls.push_back(u"var" + std::u16string(1, char16_t(u'0' + user)) + u":" + parms->GetText());
        lastValue = value;
    }
    std::vector<std::u16string> calls;
    void* lastValue = nullptr;
};

TEST(ConsoleCore, RegistrationKeepsNamesSortedWithCaseAndRefusesDuplicates)
{
    CConsoleCore core;
    ConsoleCapture out;
    EXPECT_EQ(IConsole::GetConsole(), &core);
    RecordingConHandler h;
    core.RegisterCommand(u"help", 7, &h);  // "Help" is built in: another name with case
    core.RegisterCommand(u"Help", 8, &h);
    core.RegisterVariable(u"con_MemWatchBytes", CONVAR_INT, &h, 4, 0, nullptr);
    EXPECT_EQ(out.Take(),
              (Lines{u"WARNING: can't register command \"Help\"(\"Help\" existed)",
                     u"WARNING: can't register variable \"con_MemWatchBytes\"(\"con_MemWatchBytes\" existed)"}));
    std::vector<std::u16string> names;
    for (int i = 0; i < core.GetCommandCount(); ++i) names.emplace_back(core.GetCommand(i)->m_pName.get());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"?", u"CmdList", u"ExecCfg", u"Help", u"Print", u"Rem", u"VarList",
                                                  u"help"}));
    // Executing folds case: the first match of the sorted list runs ("Help", built in).
    EXPECT_EQ(core.ExecuteCommand(u"HELP Rem"), 1);
    EXPECT_TRUE(h.calls.empty());
    EXPECT_EQ(out.Take(), (Lines{u"Console Command Listing", u"========================", u"Rem", u"",
                                 u"Console Variable Listing", u"========================"}));

    // Refused variables: no name, memory of size 0, read-only and handler-written at once.
    int v = 0;
    core.RegisterVariable(nullptr, CONVAR_INT, &v, 4, 0, nullptr);
    core.RegisterVariable(u"", CONVAR_INT, &v, 4, 0, nullptr);
    core.RegisterVariable(u"mem", CONVAR_MEMORY, &v, 0, 0, nullptr);
    core.RegisterVariable(u"both", CONVAR_INT | CONVAR_READONLY | CONVAR_HANDLER_WRITES, &v, 4, 0, &h);
    EXPECT_EQ(core.GetVariableCount(), 1);
    EXPECT_EQ(core.ExecuteCommand(u"both"), 0);
    EXPECT_EQ(core.ExecuteCommand(u""), 0);
    EXPECT_EQ(core.ExecuteCommand(nullptr), 0);
}

TEST(ConsoleCore, VariablesOfEveryTypeAreSetAndShown)
{
    CConsoleCore core;
    ConsoleCapture out;
    int32_t i = 5;
    float f = 0.0f;
    char s[6] = "abc";
    char16_t w[4] = u"xy";
    int32_t b = 0;
    uint8_t by = 0;
    uint16_t wd = 0;
    uint32_t dw = 0;
    int32_t odd = 3;
    core.RegisterVariable(u"i", CONVAR_INT, &i, 99, 0, nullptr);  // the size comes from the type
    core.RegisterVariable(u"f", CONVAR_FLOAT, &f, 0, 0, nullptr);
    core.RegisterVariable(u"s", CONVAR_STRING, s, sizeof(s), 0, nullptr);
    core.RegisterVariable(u"w", CONVAR_WSTRING, w, sizeof(w), 0, nullptr);
    core.RegisterVariable(u"b", CONVAR_BOOL, &b, 0, 0, nullptr);
    core.RegisterVariable(u"by", CONVAR_BYTE, &by, 0, 0, nullptr);
    core.RegisterVariable(u"wd", CONVAR_WORD, &wd, 0, 0, nullptr);
    core.RegisterVariable(u"dw", CONVAR_DWORD, &dw, 0, 0, nullptr);
    core.RegisterVariable(u"odd", 9, &odd, 4, 0, nullptr);
    ASSERT_EQ(core.FindVariable(u"I")->m_dwSize, 4u);
    out.Take();
    const struct
    {
        const char16_t* line;
        const char16_t* shown;
    } cases[] = {
        {u"i", u"\"i\" = \"5\""},
        {u"I -12", u"\"i\" = \"-12\""},
        {u"f 0.5", u"\"f\" = \"0.50000000\""},
        {u"s hello-world", u"\"s\" = \"hello\""},  // bounded to the buffer
        {u"w abcdef", u"\"w\" = \"abc\""},
        {u"b 1", u"\"b\" = \"1\""},
        {u"by 258", u"\"by\" = \"2\""},
        {u"wd 65537", u"\"wd\" = \"1\""},
        {u"dw -1", u"\"dw\" = \"-1\""},
        {u"odd 7", u"\"odd\" = \"\""},  // a type above 8 is neither set nor formatted
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(core.ExecuteCommand(c.line), 1) << std::string(c.line, c.line + 3);
        EXPECT_EQ(out.Take(), Lines{c.shown});
    }
    EXPECT_EQ(odd, 3);
    EXPECT_EQ(dw, 0xFFFFFFFFu);
    EXPECT_EQ(core.ExecuteCommand(u"nothing 1"), 0);
    EXPECT_TRUE(out.Take().empty());
}

TEST(ConsoleCore, ReadOnlyAndHandlerVariables)
{
    CConsoleCore core;
    ConsoleCapture out;
    RecordingConHandler h;
    int32_t ro = 4, viaHandler = 1, told = 2;
    core.RegisterVariable(u"ro", CONVAR_INT | CONVAR_READONLY, &ro, 4, 0, nullptr);
    core.RegisterVariable(u"hw", CONVAR_INT | CONVAR_HANDLER_WRITES, &viaHandler, 4, 3, &h);
    core.RegisterVariable(u"ht", CONVAR_INT, &told, 4, 4, &h);
    core.RegisterVariable(u"hro", CONVAR_INT | CONVAR_READONLY, &told, 4, 5, &h);
    out.Take();
    EXPECT_EQ(core.ExecuteCommand(u"ro 9"), 1);
    EXPECT_EQ(out.Take(), (Lines{u"ro is a read-only variable", u"\"ro\" = \"4\""}));
    EXPECT_EQ(core.ExecuteCommand(u"hw 9"), 1);
    EXPECT_EQ(viaHandler, 9);
    EXPECT_EQ(h.lastValue, &viaHandler);
    // With a handler and neither bit the handler is told and the value stays.
    EXPECT_EQ(core.ExecuteCommand(u"ht 9"), 1);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(core.ExecuteCommand(u"hro 9"), 1);
    EXPECT_EQ(core.ExecuteCommand(u"hw"), 1);  // showing alone tells nobody
    EXPECT_EQ(h.calls, (std::vector<std::u16string>{u"var3:hw 9", u"var4:ht 9", u"var5:hro 9"}));
    EXPECT_EQ(out.Take(), (Lines{u"\"hw\" = \"9\"", u"\"ht\" = \"2\"", u"hro is a read-only variable",
                                 u"\"hro\" = \"2\"", u"\"hw\" = \"9\""}));
}

TEST(ConsoleCore, MemoryDumpReadsOnlyTheVariablesBytes)
{
    CConsoleCore core;
    ConsoleCapture out;
    // Three bytes on the heap exactly: the last 2-byte item must not read a fourth.
    auto bytes = std::make_unique<uint8_t[]>(3);
    bytes[0] = 0x01, bytes[1] = 0xAB, bytes[2] = 0x7F;
    core.RegisterVariable(u"mem", CONVAR_MEMORY, bytes.get(), 3, 0, nullptr);
    std::vector<uint8_t> wide(40);
    for (size_t k = 0; k < wide.size(); ++k) wide[k] = static_cast<uint8_t>(k);
    core.RegisterVariable(u"big", CONVAR_MEMORY, wide.data(), 40, 0, nullptr);
    out.Take();
    auto address = [](const void* p)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "0x%016llX  ",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
        return std::u16string(text, text + std::strlen(text));
    };
    const struct
    {
        int width;
        const char16_t* first;
    } cases[] = {{1, u"01 AB 7F "}, {2, u"AB01 007F "}, {4, u"007FAB01 "}};
    for (const auto& c : cases)
    {
        core.ExecuteCommand((u"con_MemWatchBytes " + std::u16string(1, char16_t(u'0' + c.width))).c_str());
        out.Take();
        EXPECT_EQ(core.ExecuteCommand(u"mem"), 1);
        EXPECT_EQ(out.Take(), Lines{address(bytes.get()) + c.first});
    }
    // 40 bytes by 4: 8 items a line, then the last 2.
    EXPECT_EQ(core.ExecuteCommand(u"big"), 1);
    const Lines lines = out.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              address(wide.data()) + u"03020100 07060504 0B0A0908 0F0E0D0C 13121110 17161514 1B1A1918 1F1E1D1C ");
    EXPECT_EQ(lines[1], address(wide.data() + 32) + u"23222120 27262524 ");
    // Another width prints nothing; the listing names memory variables undefined.
    core.ExecuteCommand(u"con_MemWatchBytes 3");
    out.Take();
    EXPECT_EQ(core.ExecuteCommand(u"mem"), 1);
    EXPECT_TRUE(out.Take().empty());
    EXPECT_EQ(core.ExecuteCommand(u"VarList m"), 1);
    EXPECT_EQ(out.Take(), (Lines{u"Console Variable Listing", u"========================", u"\"mem\" (Undefined)"}));
}

TEST(ConsoleCore, BuiltInsPrintRemarkAndListByPrefix)
{
    CConsoleCore core;
    ConsoleCapture out;
    RecordingConHandler h;
    core.RegisterCommand(u"Quit", 9, &h);
    out.Take();
    EXPECT_EQ(core.ExecuteCommand(u"Print  two  blanks"), 1);
    EXPECT_EQ(core.ExecuteCommand(u"print"), 1);
    EXPECT_EQ(core.ExecuteCommand(u"Rem anything at all"), 1);
    EXPECT_EQ(core.ExecuteCommand(u"CmdList e"), 1);
    EXPECT_EQ(core.ExecuteCommand(u"quit now"), 1);
    EXPECT_EQ(out.Take(),
              (Lines{u" two  blanks", u"", u"Console Command Listing", u"========================", u"ExecCfg"}));
    EXPECT_EQ(h.calls, (std::vector<std::u16string>{u"cmd9:quit now"}));
    // Outside the client run mode nothing is printed.
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    ComPrintf(u"x");
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    EXPECT_TRUE(out.Take().empty());
    // The print buffer holds 2047 characters.
    std::u16string huge(3000, u'z');
    ComPrintf(u"%s", huge.c_str());
    const Lines cut = out.Take();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].size(), 520u);  // and a console line 520
}

TEST(ConsoleCore, ConfigFilesRunLineByLine)
{
    kvtest::TempDir dir;
    CConsoleCore core;
    ConsoleCapture out;
    int32_t value = 0;
    core.RegisterVariable(u"value", CONVAR_INT, &value, 4, 0, nullptr);
    const std::string longLine = "Rem " + std::string(516, 'r') + "value 42";  // the rest is the next line
    dir.WriteFile("cfg/game.cfg", "value 7\nRem\n\nbogus line\r\n" + longLine + "\n");
    const std::string path = dir.File("cfg/game.cfg");
    out.Take();
    core.ExecConfig(nullptr);
    core.ExecConfig("");
    core.ExecConfig(("C:" + path).c_str());  // a ':' keeps the name as it is: a drive path here
    const Lines missing = out.Take();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].rfind(u"CConsoleCore::ExecConfig: Error opening C:", 0), 0u);

    CPathMng saved = g_PathMng;
    g_PathMng.Init((dir.Path() + "\\").c_str(), nullptr);
    std::filesystem::create_directories(dir.File("Data"));
    dir.WriteFile("Data/run.cfg", "value 7\nRem\n\nbogus line\r\n" + longLine + "\n");
    EXPECT_EQ(core.ExecuteCommand(u"ExecCfg run.cfg"), 1);
    EXPECT_EQ(out.Take(), (Lines{u"\"value\" = \"7\"", u"Unknown command \"bogus line\r\" :(", u"\"value\" = \"42\""}));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(core.ExecuteCommand(u"ExecCfg none.cfg"), 1);
    // A missing file is named as it was asked for: the machine's folders stay off the board.
    EXPECT_EQ(out.Take(), Lines{u"CConsoleCore::ExecConfig: Error opening none.cfg"});
    g_PathMng = saved;
}
}  // namespace
