#include "system/env/sky/SkyCloud.h"

#include <cmath>
#include "win32/crt.h"

#include "brelix/TrigTable.h"
#include "system/env/sky/SkyPlane.h"
#include "system/env/sky/SkySpriteSet.h"

namespace
{
constexpr float kCloudPi = 3.14159265f;
constexpr float kCloudTwoPi = 2.0f * kCloudPi;
}  // namespace

SSkyCloud::SSkyCloud(CSkyPlane* sky, float size, float speed)
    : pSky(sky),
      fSpeed(speed),
      fSize(size),
      vBasePos(sky ? sky->GetSkySize() : 0.0f, 0.0f, 0.0f),
      fAlpha(float(msvc_rand()) * kCloudTwoPi / 32767.0f),
      fBeta(0.0f)
{
    fBeta = float(msvc_rand()) * kCloudPi / 32767.0f;
}

bool SSkyCloud::IsInLowQuarter() const
{
    return fAlpha >= 1.25f * kCloudPi && fAlpha <= 1.75f * kCloudPi;
}

void SSkyCloud::Update(float elapsed)
{
    if (elapsed < 0.0f) return;
    float f;
    if (fAlpha > 1.25f * kCloudPi && fAlpha < 1.75f * kCloudPi)
    {
        f = 2.0f;
    }
    else
    {
        float s = std::fabs(g_SinTable.Query(fAlpha));
        if (s < 0.5f) s = 0.5f;
        f = s * s;
    }
    const float wind = pSky ? pSky->GetWindSpeed() : 0.0f;
    float next = fAlpha + (wind + fSpeed) * f * elapsed;
    if (fAlpha < 1.5f * kCloudPi && next > 1.5f * kCloudPi)
    {
        fBeta = kCloudPi / 8.0f + float(msvc_rand()) * (0.75f * kCloudPi) / 32767.0f;
        fSpeed = 0.003f + float(msvc_rand()) * 0.002f / 32767.0f;
    }
    if (next > kCloudTwoPi) next -= kCloudTwoPi;
    fAlpha = next;
}

D3DXMATRIX SSkyCloud::GetWorld(const D3DXMATRIX* skyFrame) const
{
    const float S = vBasePos.x;
    const D3DXVECTOR3 p(S * std::cos(fBeta), S * std::sin(fBeta) * std::sin(fAlpha),
                        -S * std::sin(fBeta) * std::cos(fAlpha));
    const CSkyPlane* instance = CSkyPlane::GetSkyPlane();
    const float D = instance ? instance->GetSkySize() : S;
    const D3DXMATRIX orient = SkyFacing(p, D3DXVECTOR3(0.0f, -D, 0.0f));
    D3DXMATRIX scale, world;
    D3DXMatrixScaling(&scale, fSize, fSize, 1.0f);
    D3DXMatrixMultiply(&world, &scale, &orient);
    if (skyFrame) D3DXMatrixMultiply(&world, &world, skyFrame);
    return world;
}

long SSkyCloud::Render(IDirect3DDevice8* device, float elapsed, const D3DXMATRIX* skyFrame)
{
    Update(elapsed);
    const D3DXMATRIX world = GetWorld(skyFrame);
    if (device) device->SetTransform(D3DTS_WORLD, &world);
    return 0;
}
