#pragma once
// CUIGfxMng: the animated graphics of the interface.

class CUIGfxMng
{
public:
    CUIGfxMng() = default;
    CUIGfxMng(const CUIGfxMng&) = delete;
    CUIGfxMng& operator=(const CUIGfxMng&) = delete;

    int Build();
};
