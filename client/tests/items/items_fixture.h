#pragma once
// What the item windows' tests share: texts "T<n>" for the ids a test names (the shell's
// fixture), the player data and the message-ball manager, and the ball texts queued.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tests/hud/hud_fixture.h"
#include "objects/playerdata/PlayerData.h"
#include "ui/text/UIMessageBallMng.h"

namespace itemtest
{
using hudtest::TextOf;

struct SItemBall
{
    std::u16string text;
    int type;
    DWORD data;
};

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
    }
    void TearDown() override
    {
        m_data.reset();
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }

    // The balls queued, oldest first.
    std::vector<SItemBall> Balls() const
    {
        std::vector<SItemBall> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
            out.push_back({b->m_strText.GetString(), b->m_nType, b->m_dwData});
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetFlyBall(i); ++i)
            out.push_back({b->m_strText.GetString(), b->m_nType, b->m_dwData});
        return out;
    }
    std::vector<std::u16string> BallTexts() const
    {
        std::vector<std::u16string> out;
        for (const SItemBall& b : Balls()) out.push_back(b.text);
        return out;
    }

    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CPlayerData> m_data;
};
}  // namespace itemtest
