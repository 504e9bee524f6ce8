#include "client/modules/CommandBnDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "client/modules/ShellMainDlg.h"
#include "client/tests/support/room_states.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "testing/temp_dir.h"
#include "ui/core/MainMenuData.h"

TEST(CommandBnStatus, BlinksInHalvesAndEndsAfterFifteenSeconds)
{
    CCommandBnDlg bar;
    bar.SetStatusText(u"busy");
    const DWORD t = 5000;
    EXPECT_EQ(u"", bar.UpdateStatus(t));  // the first frame notes the start
    const struct
    {
        DWORD at;
        const char16_t* shown;
    } frames[] = {{t + 1, u""},    {t + 699, u""},       {t + 700, u"busy"},   {t + 1399, u"busy"},
                  {t + 1400, u""}, {t + 14700, u"busy"}, {t + 15000, u"busy"}, {t + 15001, u""}};
    for (const auto& f : frames) EXPECT_EQ(f.shown, bar.UpdateStatus(f.at)) << f.at - t;
    EXPECT_EQ(0, bar.IsStatusShown());
    EXPECT_EQ(u"", bar.UpdateStatus(t + 15700));

    // A new text starts a new timing.
    bar.SetStatusText(u"again");
    EXPECT_EQ(u"", bar.UpdateStatus(40000));
    EXPECT_EQ(u"again", bar.UpdateStatus(40700));
    bar.SetStatusText(nullptr);
    EXPECT_EQ(u"", bar.GetStatusText());
}

TEST(CommandBnButtons, ActiveByTheCount)
{
    CCommandBnDlg bar;
    const struct
    {
        int count, create, del;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {3, 0, 1}};
    for (const auto& c : cases)
    {
        bar.DisableAll();
        EXPECT_EQ(0, bar.IsButtonActive(COMMAND_BN_ENTER));
        EXPECT_EQ(0, bar.IsButtonActive(COMMAND_BN_OPTIONS));
        bar.EnableByCount(c.count);
        EXPECT_EQ(1, bar.IsButtonActive(COMMAND_BN_ENTER));
        EXPECT_EQ(1, bar.IsButtonActive(COMMAND_BN_OPTIONS));
        EXPECT_EQ(c.create, bar.IsCreateActive()) << c.count;
        EXPECT_EQ(c.del, bar.IsDeleteActive()) << c.count;
        EXPECT_EQ(1, bar.IsButtonActive(COMMAND_BN_QUIT));
    }
}

TEST(CommandBnCreate, FirstFreePlaceOpensCreationOrSays7004)
{
    kvtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(dir.File("texts.bin").c_str(), {{7004, u"full"}}, error)) << error;
    ASSERT_GT(Quillet_LoadRes(dir.File("texts.bin").c_str()), 0);
    CMainMenuData data;
    clienttest::RoomStates states;
    CShellMainDlg shell;
    CCommandBnDlg bar;
    bar.SetOwner(&shell);

    data.m_Characters[0].bUsed = 1;
    bar.GoCreate();
    EXPECT_EQ(MODULE_CREATE_CHARACTER, states.GetAppNewState());

    states.SetModuleState(MODULE_SHELL);
    for (int i = 0; i < 3; ++i) data.m_Characters[i].bUsed = 1;
    bar.GoCreate();  // place 3 is free: beyond the select screen
    EXPECT_EQ(MODULE_SHELL, states.GetAppNewState());
    EXPECT_EQ(u"full", bar.GetStatusText());

    for (auto& c : data.m_Characters) c.bUsed = 1;
    bar.GoCreate();  // none free: the creation screen refuses it there
    EXPECT_EQ(MODULE_CREATE_CHARACTER, states.GetAppNewState());
    Quillet_UnloadRes();
}
