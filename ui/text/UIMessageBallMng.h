#pragma once
// CUIMessageBallMng: the floating message balls.

class CUIMessageBallMng
{
public:
    CUIMessageBallMng() = default;
    CUIMessageBallMng(const CUIMessageBallMng&) = delete;
    CUIMessageBallMng& operator=(const CUIMessageBallMng&) = delete;

    int Build();
    void Logic();
    void Render();
};
