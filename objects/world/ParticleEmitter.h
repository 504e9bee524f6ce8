#pragma once
// CParticleEmitter: random start positions and speeds on a line, in a sphere, on a circle or
// in a column. A density n splits each range into n steps of 1 / n.

#include "d3d8/D3DXMath.h"

class CParticleEmitter
{
public:
    static constexpr int kDefaultDensity = 100;

    // A density below 1 is refused (the steps are drawn modulo the density).
    bool setDensity(int density);
    int GetDensity() const { return m_nDensity; }
    float GetStep() const { return m_fStep; }

    void EmitLinepos(D3DXVECTOR3& out, const D3DXVECTOR3& origin, const D3DXVECTOR3& dir, float length, float jitter);
    void EmitSpherepos(D3DXVECTOR3& out, const D3DXVECTOR3& centre, float radius);
    // A point anywhere on the circle's rim.
    static void EmitCirclePos(float& x, float& z, float cx, float cz, float radius);
    void EmitColumnPos(D3DXVECTOR3& out, const D3DXVECTOR3& base, float radius, float height);
    void EmitSpherePosSpeed(D3DXVECTOR3& pos, D3DXVECTOR3& speed, const D3DXVECTOR3& centre, float radius,
                            float maxSpeed, float minSpeed);

private:
    int Steps() const;
    void RandomDirection(bool horizontal);

    int m_nDensity = kDefaultDensity;
    float m_fStep = 1.0f / kDefaultDensity;
    D3DXVECTOR3 m_vDir{0.0f, 0.0f, 0.0f};
};

// The emitter shared by the world objects.
extern CParticleEmitter g_ParticleEmitter;
