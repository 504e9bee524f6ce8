#include "vantor/MaterialData.h"

namespace Vantor
{
void CMaterialData::Reset()
{
    m_dwMaterialWord = 0;
    m_d3dMaterial = D3DMATERIAL8{};
    m_d3dMaterial.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    m_d3dMaterial.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    m_fUVScaleFactor = 1.0f;
    m_vUVOriginOffset = D3DXVECTOR4();
    m_bUVOffsetEnable = 0;
}
}  // namespace Vantor
