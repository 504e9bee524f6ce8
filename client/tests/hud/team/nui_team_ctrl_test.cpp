#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brelix/WordFilter.h"
#include "client/data/GlbData.h"
#include "client/hud/team/NUITeamCtrl.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
// Refuses texts holding "bad": the output is one 'z' per unit, and the filter writes over
// its whole 256-unit buffer, as a filter may.
class TeamNameFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t* out) override
    {
        if (std::u16string(text).find(u"bad") == std::u16string::npos) return 0;
        for (int i = 0; i < 255; ++i) out[i] = u'x';
        out[255] = 0;
        const size_t n = std::char_traits<char16_t>::length(text);
        for (size_t i = 0; i < n && i < 255; ++i) out[i] = u'z';
        out[n < 255 ? n : 255] = 0;
        return 2;
    }
};

class TeamCtrlTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({26768, 15285, 2131});
        kvtest::LayoutWriter writer;
        const uint32_t button = writer.AddClass(1);
        const uint32_t edit = writer.AddClass(13);
        kvtest::LayoutDialog d;
        d.name = "NewTeamName";
        d.width = 200;
        d.height = 100;
        d.ctrls = {{button, 10, 10, 0, 0, 0, 0, "frame"},
                   {edit, 120, 16, 0, 0, 40, 40, "name"},
                   {button, 40, 16, 0, 0, 40, 70, "ok"},
                   {button, 40, 16, 0, 0, 120, 70, "cancel"}};
        writer.AddDialog(d);
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts.ParseUIResourceFile(file));
        ASSERT_EQ(1, m_dlg.InitDialog());
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        hudtest::DrainSysMessages();
    }
    void TearDown() override
    {
        g_SysGobals.nRunMode = m_savedMode;
        HudFixture::TearDown();
    }

    const int m_savedMode = g_SysGobals.nRunMode;
    clienttest::RoomStates m_states;
    CUIResourceFile m_layouts;
    CPlayerData m_data;
    CNUITeamCtrl m_dlg;
};

// A filtered name is not sent and the box shows the filtered form within 20 bytes; a clean
// one is sent (4238) and the dialog hides; an empty one does nothing.
TEST_F(TeamCtrlTest, FilteredNamesStayAndCleanOnesAreSent)
{
    CGlbData* const savedGlb = g_pGlbData;
    std::unique_ptr<CGlbData> own;
    if (!g_pGlbData)
    {
        own = std::make_unique<CGlbData>();
        g_pGlbData = own.get();
    }
    TeamNameFilter filter;
    IWordFilter* const saved = g_pGlbData->m_pWordFilter;
    g_pGlbData->m_pWordFilter = &filter;
    CUICtrlEditBox& edit = m_dlg.GetEditBox(1);
    m_dlg.ShowWindow(1);

    edit.SetText(u"", -1);
    m_dlg.SubmitName();
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());

    edit.SetText(u"badname", -1);
    m_dlg.OnChildClick(2);
    EXPECT_TRUE(hudtest::DrainSysMessages().empty());
    EXPECT_EQ(std::u16string(7, u'z'), edit.GetText().GetString());
    EXPECT_EQ(1, m_dlg.IsShown());

    edit.SetText(u"good", -1);
    m_dlg.OnChildClick(2);
    const auto sent = hudtest::DrainSysMessages();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4238, sent[0].id);
    EXPECT_EQ(0, m_dlg.IsShown());
    // Opened again, and after Esc too, the box is empty.
    for (const DWORD close : {0u, 27u})
    {
        edit.SetText(u"kept", -1);
        if (close) m_dlg.KeyDown(close);
        m_dlg.ShowWindow(1);
        EXPECT_EQ(std::u16string(), edit.GetText().GetString() ? edit.GetText().GetString() : u"") << close;
        m_dlg.ShowWindow(0);
    }
    g_pGlbData->m_pWordFilter = saved;
    g_pGlbData = savedGlb;
}
}  // namespace
