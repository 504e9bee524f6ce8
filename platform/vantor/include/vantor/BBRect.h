#pragma once
// CBBRect: a billboard that faces the eye (a quad square to the line of sight), built from its
// init record, handed to the billboard manager or drawn at once through the device.

#include "vantor/BillboardQuad.h"
#include "win32/types.h"

struct SBBRectInit
{
    float fWidth = 1.0f;
    float fHeight = 1.0f;
    DWORD dwColor = 0xFFFFFFFFu;
    CTexture* pTexture = nullptr;  // not owned
};

class CBBRect : public CBillboardQuad
{
public:
    // E_INVALIDARG for a null init or a size that is not positive and finite.
    HRESULT Build(const SBBRectInit* init);
};
