#pragma once
// The message balls a manager has queued, waiting ones first, then those in flight: their
// texts, kinds and data, as the window tests read them back.

#include <string>
#include <vector>

#include "ui/text/UIMessageBallMng.h"

namespace hudtest
{
struct SBall
{
    std::u16string text;
    int type;
    DWORD data;
};

inline std::vector<SBall> QueuedBalls(const CUIMessageBallMng& balls)
{
    std::vector<SBall> out;
    for (int i = 0; const CUICtrlMessageBallDesc* b = balls.GetWaitBall(i); ++i)
        out.push_back({b->m_strText.GetString(), b->m_nType, b->m_dwData});
    for (int i = 0; const CUICtrlMessageBallDesc* b = balls.GetFlyBall(i); ++i)
        out.push_back({b->m_strText.GetString(), b->m_nType, b->m_dwData});
    return out;
}

inline std::vector<std::u16string> QueuedBallTexts(const CUIMessageBallMng& balls)
{
    std::vector<std::u16string> out;
    for (const SBall& b : QueuedBalls(balls)) out.push_back(b.text);
    return out;
}
}  // namespace hudtest
