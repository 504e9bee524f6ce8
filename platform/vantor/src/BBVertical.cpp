#include "vantor/BBVertical.h"

HRESULT CBBVertical::Build(const SBBVerticalInit* init)
{
    return init ? BuildQuad(init->fWidth, init->fHeight, init->dwColor, init->pTexture, BBK_VERTICAL) : E_INVALIDARG;
}
