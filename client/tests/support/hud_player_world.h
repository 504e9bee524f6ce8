#pragma once
// The HUD's test ground with a local player: the player world of the controller tests, the
// module manager in the game, the numbered texts "T<n>" (also as result-code texts), the message balls shown, and the
// player-data panels opened and closed, in order.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "client/items/tooltips/ResultCodeText.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/player_world.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/tests/core/test_module_mng.h"
#include "testing/temp_dir.h"
#include "ui/text/UIMessageBallMng.h"

namespace hudtest
{
class HudPlayerWorld : public playertest::PlayerWorld
{
protected:
    HudPlayerWorld()
    {
        s_Panels.clear();
        m_checker.SetUICallBackFunc(&HudPlayerWorld::PanelCallBack);
        m_mng.EnterState(MODULE_GAME);  // requests leave only in the game
    }
    ~HudPlayerWorld() override
    {
        Quillet_UnloadRes();
        for (uint32_t id : m_resultCodes) SetResultCodeText(id, nullptr);
    }

    // Texts "T<n>" for the ids, as text-resource texts and as result-code texts.
    void LoadTexts(std::initializer_list<uint32_t> ids)
    {
        std::vector<quillet::TextEntry> entries;
        for (uint32_t id : ids)
        {
            entries.push_back({id, TextOf(id)});
            SetResultCodeText(id, TextOf(id).c_str());
            m_resultCodes.push_back(id);
        }
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(m_dir.File("texts.bin").c_str(), entries, error)) << error;
        ASSERT_GT(Quillet_LoadRes(m_dir.File("texts.bin").c_str()), 0);
    }
    // The texts of the waiting balls, oldest first; the list is emptied.
    std::vector<std::u16string> TakeBalls()
    {
        std::vector<std::u16string> texts;
        for (int i = 0; const CUICtrlMessageBallDesc* ball = m_balls.GetWaitBall(i); ++i)
            texts.emplace_back(ball->m_strText.GetString());
        m_balls.Empty();
        return texts;
    }
    // "+4" for an opened panel 4, "-57" for a closed panel 57, in order; the list is emptied.
    static std::string TakePanels()
    {
        std::string out;
        for (const std::string& p : s_Panels) out += (out.empty() ? "" : " ") + p;
        s_Panels.clear();
        return out;
    }

    kvtest::TempDir m_dir;
    systest::TestModuleMng m_mng;
    CUIMessageBallMng m_balls;
    std::vector<uint32_t> m_resultCodes;

private:
    static void PanelCallBack(int kind, int a, int, int, const char*, const char16_t*, int)
    {
        if (kind == 0) s_Panels.push_back("+" + std::to_string(a));
        if (kind == 1) s_Panels.push_back("-" + std::to_string(a));
    }
    inline static std::vector<std::string> s_Panels;
};
}  // namespace hudtest
