#include "ui/core/MirvaneShortCut.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/time/GameClock.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "ui/tests/core/ui_test_windows.h"
#include "win32/clock.h"
#include "win32/keyboard.h"
#include "win32/system.h"

namespace
{
int g_nFiredA = 0;
int g_nFiredB = 0;
void FireA()
{
    ++g_nFiredA;
}
void FireB()
{
    ++g_nFiredB;
}

// A data folder holding the option file, a game clock frozen in place.
class ShortCutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PathMng;
        g_PathMng.Init((dir.Path() + "/game/").c_str(), nullptr);
        g_nFiredA = g_nFiredB = 0;
        CUIWndBase::s_pEditBox = nullptr;
        plat::FreezeClock();
        clock = std::make_unique<CGameClock>();
        clock->StartAppClock(1);
        clock->Run();
    }
    void TearDown() override
    {
        clock.reset();
        plat::ThawClock();
        g_PathMng = saved;
    }
    void WriteOptions(const std::string& text) { dir.WriteFile("game/Data/GameOption.cfg", text); }
    // Moves the application time on by ms.
    void Advance(int ms)
    {
        plat::AdvanceClock(static_cast<uint64_t>(ms));
        clock->Run();
    }

    kvtest::TempDir dir;
    CPathMng saved;
    std::unique_ptr<CGameClock> clock;
};

TEST_F(ShortCutTest, NamesTextIdsAndDefaults)
{
    struct Case
    {
        int shortcut;
        const char* name;
        int textID;
    } cases[] = {
        {0, "MOVE_UP_1", 7091},
        {29, "RIGHT_SKILL_2", 2233},
        {30, "HELP1", 5234},
        {35, "QUICK_BAR1_2", 5236},
        {158, "SHORTCUT_RELIVE1", 0},
        {167, "SHORTCUT_RELIVE10", 0},
        {174, "SWITCH_REFINE_TONGBAO1", 0},
        {175, "SWITCH_REFINE_TONGBAO1", 0},
        {179, "SHORTCUT_UPDATEJIANGHUNSTATE2", 54465},
    };
    CMirvaneShortCut table;
    table.LoadShotCutFromIni();
    int count = 0;
    const SShortcutFunctionInfo* list = table.GetFunctionList(count);
    ASSERT_EQ(count, 180);
    for (const Case& c : cases)
    {
        EXPECT_STREQ(CMirvaneShortCut::GetShortcutName(c.shortcut), c.name);
        EXPECT_EQ(list[c.shortcut].nTextID, c.textID) << c.shortcut;
    }
    // Defaults of the system configuration: HELP2 is Alt+H, the first slot W.
    EXPECT_EQ(table.GetShortcutListKey(0), 87);
    EXPECT_EQ(table.GetShortcutListKey(31), 72);
    EXPECT_EQ(table.GetShortcutListKeyFlags(31), 2);
    EXPECT_EQ(table.GetShortcutListKey(180), -1);
    EXPECT_EQ(table.GetShortcutListKeyFlags(-1), 0);
}

TEST_F(ShortCutTest, ValuesSplitIntoKeyAndModifierAndTakenPairsGoToTheLowerNumber)
{
    WriteOptions(
        "[SHORTCUT]\nMOVE_UP_1=5083\nMOVE_UP_2=1000\nMOVE_DOWN_1=2070\nMOVE_DOWN_2=2070\n"
        "MOVE_LEFT_1=-5\nMAKE_FRIEND1=0\n");
    CMirvaneShortCut table;
    table.LoadShotCutFromIni();
    EXPECT_EQ(table.GetShortcutListKey(0), 83);  // 5 mod 5 = no modifier
    EXPECT_EQ(table.GetShortcutListKeyFlags(0), 0);
    EXPECT_EQ(table.GetShortcutListKey(1), 0);  // key 0 with Ctrl still a binding
    EXPECT_EQ(table.GetShortcutListKeyFlags(1), 1);
    EXPECT_EQ(table.GetShortcutListKey(2), 70);
    EXPECT_EQ(table.GetShortcutListKeyFlags(2), 2);
    EXPECT_EQ(table.GetShortcutListKey(3), 0);  // the same pair again
    EXPECT_EQ(table.GetShortcutListKeyFlags(3), 0);
    EXPECT_EQ(table.GetShortcutListKey(4), 0);  // negative: unchanged
    // MAKE_FRIEND2's default Alt+F was taken by MOVE_DOWN_1.
    EXPECT_EQ(table.GetShortcutListKey(41), 0);
    EXPECT_EQ(table.IsLoad(), 1);
}

TEST_F(ShortCutTest, SavesEveryShortcutInNumberOrderAndReadsItBack)
{
    WriteOptions("[Other]\nx=1\n");
    {
        CMirvaneShortCut table;
        table.LoadShotCutFromIni();
        table.SetShortcutListKey(0, 90, 4);
        table.SetShortcutListKey("HELP1", 200, 3);
        table.SetShortcutListKey("NO_SUCH", 1, 0);
        table.SaveShotCurToIni();
    }
    const std::string text = dir.ReadFile("game/Data/GameOption.cfg");
    EXPECT_NE(text.find("MOVE_UP_1=4090"), std::string::npos);
    EXPECT_LT(text.find("MOVE_UP_1="), text.find("MOVE_UP_2="));
    EXPECT_LT(text.find("HELP2="), text.find("SHORTCUT_UPDATEJIANGHUNSTATE2="));
    EXPECT_NE(text.find("x=1"), std::string::npos);
    CMirvaneShortCut again;
    again.LoadShotCutFromIni();
    EXPECT_EQ(again.GetShortcutListKey(0), 90);
    EXPECT_EQ(again.GetShortcutListKeyFlags(0), 4);
    EXPECT_EQ(again.GetShortcutListKey(30), 200);
    EXPECT_EQ(again.GetShortcutListKeyFlags(30), 3);
}

TEST_F(ShortCutTest, BindingEntersTheKeyTableAndRefusalsAreLogged)
{
    dir.WriteFile("bin/game", "");
    dir.WriteFile("log/Run.log", "");
    plat::SetModuleFileNameForTest(dir.File("bin/game").c_str());
    WriteOptions("[SHORTCUT]\nHELP1=72\nHELP2=1072\nRIGHT_SKILL_1=0\n");
    CMirvaneShortCut table;
    table.SetFucntionList(FireA, 30);
    table.SetFucntionList(FireB, 31);
    table.SetFucntionList(FireA, 28);  // no key: only the record
    table.SetFucntionList(FireA, 180);
    table.SetFucntionList(nullptr, 3);
    plat::SetModuleFileNameForTest(nullptr);
    EXPECT_EQ(table.GetKeyFunction(72, 0), &FireA);
    EXPECT_EQ(table.GetKeyShortcut(72, 0), 30);
    EXPECT_EQ(table.GetKeyFunction(72, 1), &FireB);
    EXPECT_EQ(table.GetFunction("RIGHT_SKILL_1"), &FireA);
    const std::string log = dir.ReadFile("log/Run.log");
    EXPECT_NE(log.find("code pass MirvaneShortCut, 492\n"), std::string::npos);
    EXPECT_NE(log.find("code pass MirvaneShortCut, 504\n"), std::string::npos);

    // Building from a list: a function replaced in the key table loses its keys elsewhere.
    CMirvaneShortCut::ShortCutFunc funcs[2] = {FireA, FireB};
    table.SetShortcutListKey(0, 65, 0);
    table.SetShortcutListKey(1, 65, 0);
    table.ReleaseAll();
    EXPECT_EQ(table.GetKeyFunction(72, 0), nullptr);
    table.BuildAll(funcs, 2);
    EXPECT_EQ(table.IsBuildAll(), 1);
}

TEST_F(ShortCutTest, FiringChecksTheEditBoxModalConsoleSwitchAndRate)
{
    WriteOptions("[SHORTCUT]\n");
    CMirvaneShortCut table;
    table.LoadShotCutFromIni();
    table.SetFucntionList(FireA, 0);
    table.SetShortcutListKey(0, 65, 0);
    table.SetFucntionList(FireB, 1);
    table.SetShortcutListKey(1, 65, 1);

    table.DealShortcut(65, 0);
    EXPECT_EQ(g_nFiredA, 1);
    table.DealShortcut(65, 1);  // within 10 ms
    EXPECT_EQ(g_nFiredB, 0);
    Advance(11);
    table.DealShortcut(65, 1);  // the modifier's own function only
    EXPECT_EQ(g_nFiredA, 1);
    EXPECT_EQ(g_nFiredB, 1);

    // An edit box blocks unmodified keys but F1-F24, Esc and Enter.
    uitest::CTestWnd edit(nullptr, "edit", 0, 0, 1, 1);
    CUIWndBase::s_pEditBox = &edit;
    table.SetShortcutListKey(0, 112, 0);
    Advance(11);
    table.DealShortcut(65, 0);
    EXPECT_EQ(g_nFiredA, 1);
    table.DealShortcut(112, 0);
    EXPECT_EQ(g_nFiredA, 2);
    Advance(11);
    table.DealShortcut(65, 1);
    EXPECT_EQ(g_nFiredB, 2);
    CUIWndBase::s_pEditBox = nullptr;

    // Switched off, master switch off, out of range.
    Advance(11);
    table.CloseOrOpenHotKeyFunc(1, 1);
    EXPECT_EQ(table.IsOpenHotKeyFunc(1), 0);
    table.DealShortcut(65, 1);
    EXPECT_EQ(g_nFiredB, 2);
    table.CloseOrOpenHotKeyFunc(1, 0);
    table.SetShortCutSwitch(0);
    table.DealShortcut(65, 1);
    EXPECT_EQ(g_nFiredB, 2);
    table.SetShortCutSwitch(1);
    table.DealShortcut(256, 0);
    table.DealShortcut(65, 5);
    table.DealShortcut(65, 1);
    EXPECT_EQ(g_nFiredB, 3);
}
// A module manager without modules: its keyboard state and its state (never in game).
class KeysOnlyModuleMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
};

TEST_F(ShortCutTest, ModifiersComeFromTheKeyboardAndHeldKeysFireDirectly)
{
    WriteOptions("[SHORTCUT]\n");
    const CPathMng paths = g_PathMng;
    {
        KeysOnlyModuleMng mng;
        g_PathMng = paths;
        auto hold = [&](std::initializer_list<UINT> keys)
        {
            plat::ClearKeyboardState();
            for (UINT k : keys) plat::SetKeyDown(k, true);
            mng.GetKBMng()->Refresh();
        };
        struct Case
        {
            std::initializer_list<UINT> keys;
            int flags;
        } cases[] = {{{}, 0}, {{17}, 1}, {{18}, 2}, {{16}, 3}, {{17, 18}, 4}, {{17, 16}, 1}, {{18, 16}, 2}};
        for (const Case& c : cases)
        {
            hold(c.keys);
            EXPECT_EQ(CMirvaneShortCut::GetHeldFlags(), c.flags);
        }

        CMirvaneShortCut table;
        table.LoadShotCutFromIni();
        table.SetFucntionList(FireA, 0);
        table.SetShortcutListKey(0, 65, 2);
        // Outside the game state nothing fires from a key press.
        hold({18});
        table.CheckHotKeyDown(65);
        EXPECT_EQ(g_nFiredA, 0);
        // Held: fires directly, again and again, without the rate limit.
        hold({18, 65});
        table.DirectLogicShortcut(0);
        table.DirectLogicShortcut(0);
        EXPECT_EQ(g_nFiredA, 2);
        hold({65});
        table.DirectLogicShortcut(0);  // Alt not held
        EXPECT_EQ(g_nFiredA, 2);
        plat::ClearKeyboardState();
    }
    g_PathMng = paths;
}

class NoOpModule : public CModule
{
public:
    explicit NoOpModule(ENUM_MODULE_STATE state) : m_eState(state) {}
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return m_eState; }

private:
    ENUM_MODULE_STATE m_eState;
};

// A module manager with a do-nothing module for every state, switched directly.
class StatesModuleMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override
    {
        for (NoOpModule& m : modules)
            if (m.GetState() == state) return &m;
        return nullptr;
    }
    HRESULT Enter(ENUM_MODULE_STATE state) { return ChangeModuleState(state); }

    NoOpModule modules[5] = {NoOpModule(MODULE_LOGIN), NoOpModule(MODULE_SHELL), NoOpModule(MODULE_CREATE_CHARACTER),
                             NoOpModule(MODULE_LOADING), NoOpModule(MODULE_GAME)};
};

TEST_F(ShortCutTest, KeysFireOnlyInTheGameStateAndNeverUnderAnOpenConsole)
{
    WriteOptions("[SHORTCUT]\n");
    const CPathMng paths = g_PathMng;
    {
        StatesModuleMng mng;
        g_PathMng = paths;
        CMirvaneShortCut table;
        table.LoadShotCutFromIni();
        table.SetFucntionList(FireA, 0);
        table.SetShortcutListKey(0, 65, 0);
        struct Case
        {
            ENUM_MODULE_STATE state;
            int fires;
        } cases[] = {
            {MODULE_LOGIN, 0}, {MODULE_SHELL, 0}, {MODULE_CREATE_CHARACTER, 0}, {MODULE_LOADING, 0}, {MODULE_GAME, 1}};
        for (const Case& c : cases)
        {
            ASSERT_EQ(mng.Enter(c.state), S_OK);
            g_nFiredA = 0;
            Advance(11);
            table.DealShortcut(65, 0);
            EXPECT_EQ(g_nFiredA, c.fires) << c.state;
        }

        // An open console blocks both the key press and the held-key path; a closed one does not.
        CConsoleUI console;
        ASSERT_EQ(CConsoleUI::GetConsoleUI(), &console);
        plat::ClearKeyboardState();
        plat::SetKeyDown(65, true);
        mng.GetKBMng()->Refresh();
        for (int active : {1, 0})
        {
            console.m_bActive = active;
            g_nFiredA = 0;
            Advance(11);
            table.DealShortcut(65, 0);
            table.DirectLogicShortcut(0);
            EXPECT_EQ(g_nFiredA, active ? 0 : 2) << active;
        }
        plat::ClearKeyboardState();
    }
    g_PathMng = paths;
}
}  // namespace
