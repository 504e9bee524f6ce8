#pragma once
// CParticleMng: a command receiver holding the air objects an effect spawned. Each held
// object keeps the manager's id and leaves the manager when it dies.

#include "brelix/PointerArray.h"
#include "system/command/CommandReceiver.h"

class CAirObj;

class CParticleMng : public CCommandReceiver
{
public:
    static constexpr DWORD kInitLength = 64;
    static constexpr DWORD kGrowStep = 64;

    CParticleMng();
    ~CParticleMng() override;
    CParticleMng(const CParticleMng&) = delete;
    CParticleMng& operator=(const CParticleMng&) = delete;

    // Appends the object and gives it the manager's id.
    void Attach(CAirObj* obj);
    // Takes the object out and clears its manager id.
    void Detach(CAirObj* obj);
    void DetachAll();

    CAirObj* GetParticle(DWORD index) const;
    DWORD GetNumber() const { return m_arrParticles.GetNumber(); }
    DWORD GetLength() const { return m_arrParticles.GetLength(); }

private:
    CPointerArray m_arrParticles;
};
