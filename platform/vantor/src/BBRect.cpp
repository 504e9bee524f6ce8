#include "vantor/BBRect.h"

HRESULT CBBRect::Build(const SBBRectInit* init)
{
    return init ? BuildQuad(init->fWidth, init->fHeight, init->dwColor, init->pTexture, BBK_FACE_ME) : E_INVALIDARG;
}
