#pragma once
// The attributes a font renderer draws a text with, and the colour and underline of one
// hyperlink.

#include <cstdint>

#include "win32/rect.h"
#include "win32/types.h"

inline constexpr DWORD kTextClip = 0x02;
inline constexpr DWORD kTextWrap = 0x04;
inline constexpr DWORD kTextDepthTest = 0x20;
inline constexpr DWORD kTextDepthWrite = 0x40;
inline constexpr DWORD kTextMarkup = 0x80;
inline constexpr DWORD kTextEffect = 0x100;

class CTextRenderAttrib
{
public:
    DWORD m_dwFlags = kTextMarkup;
    float m_fDepth = 0.0f;
    BYTE m_byEffect = 0;  // 1 with kTextEffect: outline; else a drop shadow
    DWORD m_dwEffectColor = 0;
    RECT m_rcRect = {0, 0, 0, 0};
    int m_nLineSpacing = 2;

    // Equal as far as the flags make the fields part of a text's identity.
    bool IsSame(const CTextRenderAttrib& other) const;
    bool IsOutline() const { return (m_dwFlags & kTextEffect) && m_byEffect == 1; }
};

class CHyperlinkRenderAttrib
{
public:
    DWORD m_dwColor = 0;
    DWORD m_bNoUnderline = 0;  // 0: the link is underlined
};
