#pragma once
// CUIHyperlinkMng: the hyperlinks of the interface's texts.

class CUIHyperlinkMng
{
public:
    CUIHyperlinkMng() = default;
    CUIHyperlinkMng(const CUIHyperlinkMng&) = delete;
    CUIHyperlinkMng& operator=(const CUIHyperlinkMng&) = delete;
};
