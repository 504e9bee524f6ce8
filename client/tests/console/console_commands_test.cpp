#include "client/console/ConsoleCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/tests/console/console_fixture.h"
#include "objects/core/GameObjBuilder.h"
#include "system/core/ConsoleParms.h"

namespace
{
// Records which handler slot each id reached.
class RecordingGlbData : public CGlbData
{
public:
    int32_t HandleRenderCmd(uint32_t id, CConsoleParms*) override { return Note('R', id); }
    int32_t HandleAudioCmd(uint32_t id, CConsoleParms*) override { return Note('A', id); }
    int32_t HandleGodCmd(uint32_t id, CConsoleParms*) override { return Note('W', id); }
    int32_t HandleGameCmd(uint32_t id, CConsoleParms*) override { return Note('G', id); }
    int32_t HandleUICmd(uint32_t id, CConsoleParms*) override { return Note('U', id); }
    int32_t HandleDebugCmd(uint32_t id, CConsoleParms*) override { return Note('D', id); }
    void HandleEditCmd(uint32_t id, CConsoleParms*) override { Note('E', id); }

    int32_t Note(char slot, uint32_t id)
    {
        calls.push_back({slot, id});
        return -7;
    }
    std::vector<std::pair<char, uint32_t>> calls;
};

char ExpectedSlot(uint32_t id)
{
    if (id <= 52) return 'R';
    if (id >= 54 && id <= 62) return 'A';
    if (id >= 64 && id <= 66) return 'W';
    if (id >= 68 && id <= 75) return 'G';
    if (id >= 77 && id <= 103) return 'U';
    if (id >= 105 && id <= 126) return 'D';
    if (id >= 128 && id <= 132) return 'E';
    return 0;
}

TEST(ConsoleDispatch, IdsReachTheHandlerOfTheirRangeAndTheRestReturnThemselves)
{
    RecordingGlbData glb;
    CConsoleParms parms(u"x");
    for (uint32_t id : {0u,  52u,  53u,  54u,  62u,  63u,  64u,  66u,  67u,  68u,   75u,        76u,
                        77u, 103u, 104u, 105u, 126u, 127u, 128u, 132u, 133u, 1000u, 0xFFFFFFFFu})
    {
        glb.calls.clear();
        const int32_t result = glb.OnConsoleCommand(id, &parms);
        const char slot = ExpectedSlot(id);
        if (slot == 0)
        {
            EXPECT_TRUE(glb.calls.empty()) << id;
            EXPECT_EQ(result, static_cast<int32_t>(id)) << id;
        }
        else
        {
            ASSERT_EQ(glb.calls.size(), 1u) << id;
            EXPECT_EQ(glb.calls[0].first, slot) << id;
            EXPECT_EQ(result, slot == 'E' ? 0 : -7) << id;
        }
    }
}

TEST(ConsoleDispatch, TheTableHolds112DistinctNamesInRangedIds)
{
    std::set<std::u16string> names;
    std::set<uint32_t> ids;
    for (const SConsoleCommandName& c : g_ConsoleCommands)
    {
        names.insert(c.name);
        ids.insert(c.id);
        EXPECT_NE(ExpectedSlot(c.id), 0) << c.id;
    }
    EXPECT_EQ(names.size(), 112u);
    EXPECT_EQ(ids.size(), 112u);
    for (uint32_t unnamed : {0u, 2u, 25u, 46u, 77u, 84u, 90u, 92u, 53u, 127u}) EXPECT_EQ(ids.count(unnamed), 0u);
}

class ConsoleRegistration : public consoletest::ConsoleFixture
{
};

TEST_F(ConsoleRegistration, EveryNameReachesItsIdWhateverTheCase)
{
    RecordingGlbData glb;
    std::unique_ptr<IConsole> console(ComConcreteConsole());
    glb.m_pGlbConsole = console.get();
    glb.RegisterConsoleCommands();
    for (const SConsoleCommandName& c : g_ConsoleCommands)
    {
        std::u16string upper = c.name;
        for (char16_t& ch : upper)
            if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
        glb.calls.clear();
        EXPECT_EQ(console->ExecuteCommand(upper.c_str()), 1) << c.id;
        ASSERT_EQ(glb.calls.size(), 1u) << c.id;
        EXPECT_EQ(glb.calls[0].second, c.id);
    }
    glb.m_pGlbConsole = nullptr;
}

TEST_F(ConsoleRegistration, VariablesStoreTypedValues)
{
    m_glb.m_nTestUI = 0;
    m_console->RegisterVariable(u"Test_UI", CONVAR_BOOL, &m_glb.m_nTestUI, 4, 0, nullptr);
    EXPECT_EQ(m_console->ExecuteCommand(u"Test_UI 3"), 1);
    EXPECT_EQ(m_glb.m_nTestUI, 3);
    const DWORD saved = gdwMaxAirBulletPoolLen;
    EXPECT_EQ(m_console->ExecuteCommand(u"D_MAXAIRBULLETPOOLLEN 77"), 1);
    EXPECT_EQ(gdwMaxAirBulletPoolLen, 77u);
    gdwMaxAirBulletPoolLen = saved;
    // The configuration's own values are on the console too.
    EXPECT_EQ(m_console->ExecuteCommand(u"g_LogicFpsLimited"), 1);
}
}  // namespace
