#pragma once
// What the notice tests share: texts "T<n>" for the ids a test names (from the shell's
// fixture), the test player data with the program's callbacks installed by the window
// manager, the message-ball manager, the chat window, and readers of the balls queued.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/msg_balls.h"
#include "objects/playerdata/PlayerData.h"
#include "ui/text/UIMessageBallMng.h"

namespace noticetest
{
using hudtest::TextOf;

using hudtest::SBall;

// A dialog's recorded calls as "op(args,reals);...".
inline std::string CallsOf(const CDlgCallLog& dlg)
{
    std::string out;
    for (const SDlgCall& call : dlg.GetCalls())
    {
        out += (out.empty() ? "" : ";") + call.op + "(";
        std::string values;
        for (int64_t v : call.args) values += (values.empty() ? "" : ",") + std::to_string(v);
        for (float v : call.reals) values += (values.empty() ? "" : ",") + std::to_string(v);
        out += values + ")";
    }
    return out;
}

// Little-endian bytes of 32-bit words.
inline std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}

// Appends a wide text and its terminator.
inline void AppendWide(std::vector<uint8_t>& out, const std::u16string& text)
{
    for (char16_t c : text)
    {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
}

inline SPDItem MakeItem(int kind, int32_t serverID, int panel, int x, int y)
{
    SPDItem item;
    item.SetType(kind);
    item.m_dwExcelID = 500;
    item.m_nKVID = serverID;
    item.GetCurPos().nPanel = panel;
    item.GetCurPos().byX = static_cast<uint8_t>(x);
    item.GetCurPos().byY = static_cast<uint8_t>(y);
    return item;
}

class NoticeFixture : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        m_data = std::make_unique<CPlayerData>();
        ASSERT_EQ(CPlayerData::GetPlayerData(), m_data.get());
        ASSERT_EQ(m_wnd.Create(), 0);
        g_pTalkDialog = nullptr;
    }
    void TearDown() override
    {
        g_pTalkDialog = nullptr;
        m_data.reset();
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }

    // The balls queued, oldest first.
    std::vector<SBall> Balls() const { return hudtest::QueuedBalls(*m_balls); }
    std::vector<std::u16string> BallTexts() const { return hudtest::QueuedBallTexts(*m_balls); }

    // A notice through the player data, as the UI message processor hands it on.
    void Send(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        m_data->OnMsgFormServer(id, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                                nullptr);
    }

    CUIWindowMng m_wnd;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CPlayerData> m_data;
};
}  // namespace noticetest
