#pragma once
// CBBVertical: an upright billboard (a quad standing on its centre's vertical, turned about
// it toward the eye), built from its init record, handed to the billboard manager or drawn at
// once through the device.

#include "vantor/BillboardQuad.h"
#include "win32/types.h"

struct SBBVerticalInit
{
    float fWidth = 1.0f;
    float fHeight = 1.0f;
    DWORD dwColor = 0xFFFFFFFFu;
    CTexture* pTexture = nullptr;  // not owned
};

class CBBVertical : public CBillboardQuad
{
public:
    // E_INVALIDARG for a null init or a size that is not positive and finite.
    HRESULT Build(const SBBVerticalInit* init);
};
