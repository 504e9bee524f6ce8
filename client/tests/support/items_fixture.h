#pragma once
// What the item windows' tests share: texts "T<n>" for the ids a test names (the shell's
// fixture), the player data and the message-ball manager, and the ball texts queued; the
// game state in the client run mode with the requests queued read back; the UI core with
// the item windows' layouts ("NumInputDlg").

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/msg_balls.h"
#include "client/tests/support/room_states.h"
#include "objects/playerdata/PlayerData.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/cfile.h"
#include "win32ui/messages.h"

namespace itemtest
{
using hudtest::TextOf;

using SItemBall = hudtest::SBall;

// A request taken from the system-message queue.
struct SItemRequest
{
    WORD id, p1, p2, p3;
    std::string body;
};

// The controls of the layouts, by class kind.
enum EItemLayoutKind : uint32_t
{
    kLayoutButton = 1,
    kLayoutLabel = 11,
    kLayoutEdit = 13,
    kLayoutGrid = 14,
};

// "NumInputDlg": 0 label, 1 and 2 buttons (cancel, OK), 3 edit box, 4 the title label.
inline void AddNumInputLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t label = writer.AddClass(kLayoutLabel);
    const uint32_t button = writer.AddClass(kLayoutButton);
    const uint32_t edit = writer.AddClass(kLayoutEdit);
    kvtest::LayoutDialog d;
    d.name = "NumInputDlg";
    d.width = 200;
    d.height = 100;
    d.ctrls = {{label, 20, 10, 0, 0, 0, 0, "bk"},
               {button, 40, 16, 0, 0, 120, 70, "cancel"},
               {button, 40, 16, 0, 0, 40, 70, "ok"},
               {edit, 120, 16, 0, 0, 40, 40, "num"},
               {label, 120, 16, 0, 0, 40, 10, "title"}};
    writer.AddDialog(d);
}

class ItemsFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        m_data = std::make_unique<CPlayerData>();
        ASSERT_EQ(CPlayerData::GetPlayerData(), m_data.get());
        m_savedAudio = g_CfgMirvane.m_Audio;  // the interface sounds played are kept there
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_states.Enter(MODULE_GAME);
        Sent();
    }
    void TearDown() override
    {
        Sent();
        g_SysGobals.nRunMode = m_savedRunMode;
        g_CfgMirvane.m_Audio = m_savedAudio;
        m_core.reset();
        m_layouts.reset();
        m_data.reset();
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }

    // The balls queued, oldest first.
    std::vector<SItemBall> Balls() const { return hudtest::QueuedBalls(*m_balls); }
    std::vector<std::u16string> BallTexts() const { return hudtest::QueuedBallTexts(*m_balls); }

    // The requests queued since the last call, oldest first.
    static std::vector<SItemRequest> Sent()
    {
        std::vector<SItemRequest> out;
        while (BYTE* raw = g_SysMsgQueue.GetPointer())
        {
            HPACK_CLIENT_HEADER header;
            std::memcpy(&header, raw, sizeof header);
            const char* body = reinterpret_cast<const char*>(raw) + HPACK_HEADER_SIZE;
            out.push_back({header.wPara[0], header.wPara[1], header.wPara[2], header.wPara[3],
                           std::string(body, header.wPackSize - HPACK_HEADER_SIZE)});
            DestroyHPack(reinterpret_cast<char*>(raw), 1);
        }
        return out;
    }
    // Parses the layouts and builds the UI core.
    void BuildUI(const kvtest::LayoutWriter& writer)
    {
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
    }
    void Key(int code) { m_core->ReceiveMsg(WM_KEYDOWN, code, 0); }

    clienttest::RoomStates m_states;
    int m_savedRunMode = 0;
    SConfigAudio m_savedAudio;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CPlayerData> m_data;
};
}  // namespace itemtest
