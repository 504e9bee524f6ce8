#include "objects/world/ParticleEmitter.h"

#include <cmath>

#include "win32/crt.h"

CParticleEmitter g_ParticleEmitter;

bool CParticleEmitter::setDensity(int density)
{
    if (density < 1) return false;
    m_nDensity = density;
    m_fStep = 1.0f / static_cast<float>(density);
    return true;
}

int CParticleEmitter::Steps() const
{
    return msvc_rand() % m_nDensity;
}

void CParticleEmitter::RandomDirection(bool horizontal)
{
    const float x = static_cast<float>(msvc_rand()) * 0.006103702f - 100.0f;
    const float y = static_cast<float>(msvc_rand()) * 0.006103702f - 100.0f;
    const float z = static_cast<float>(msvc_rand()) * 0.006103702f - 100.0f;
    const D3DXVECTOR3 raw(x, horizontal ? 0.0f : y, z);
    D3DXVec3Normalize(&m_vDir, &raw);
}

void CParticleEmitter::EmitLinepos(D3DXVECTOR3& out, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, float length,
                                   float jitter)
{
    // Each draw in its own statement: the order of the draws is fixed.
    const float k = length * m_fStep;
    const float sx = static_cast<float>(Steps());
    const float jx = static_cast<float>(msvc_rand() % 3 - 1);
    const float sy = static_cast<float>(Steps());
    const float sz = static_cast<float>(Steps());
    const float jz = static_cast<float>(msvc_rand() % 3 - 1);
    out.x = origin.x + sx * dir.x * k + jx * jitter;
    out.y = origin.y + sy * dir.y * k;
    out.z = origin.z + sz * dir.z * k + jz * jitter;
}

void CParticleEmitter::EmitSpherepos(D3DXVECTOR3& out, const D3DXVECTOR3& centre, float radius)
{
    RandomDirection(false);
    out = centre + m_vDir * (static_cast<float>(Steps()) * radius * m_fStep);
}

void CParticleEmitter::EmitCirclePos(float& x, float& z, float cx, float cz, float radius)
{
    const float angle = 1.5707964f - static_cast<float>(msvc_rand()) * 0.00019175345f;
    x = cx + radius * std::cos(angle);
    z = cz + radius * std::sin(angle);
}

void CParticleEmitter::EmitColumnPos(D3DXVECTOR3& out, const D3DXVECTOR3& base, float radius, float height)
{
    RandomDirection(true);
    out = base + m_vDir * (static_cast<float>(Steps()) * radius * m_fStep);
    out.y = base.y + static_cast<float>(msvc_rand()) * 0.00003051851f * height;
}

void CParticleEmitter::EmitSpherePosSpeed(D3DXVECTOR3& pos, D3DXVECTOR3& speed, const D3DXVECTOR3& centre, float radius,
                                          float maxSpeed, float minSpeed)
{
    RandomDirection(false);
    speed = m_vDir * (static_cast<float>(Steps()) * m_fStep * (maxSpeed - minSpeed));
    pos = centre + m_vDir * (static_cast<float>(Steps()) * radius * m_fStep);
}
