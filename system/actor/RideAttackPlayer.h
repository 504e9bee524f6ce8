#pragma once
// The ride attack player: an attack player for a mount. It holds the mount's model back by
// the rider's cumulative frame displacements while the rider's attack moves the pair, and
// sends every asynchronous dress request to the loading worker.

#include <vector>

#include "system/actor/AttackPlayer.h"

class CRideAttackPlayer : public CAttackPlayer
{
public:
    CRideAttackPlayer() = default;
    ~CRideAttackPlayer() override = default;
    CRideAttackPlayer(const CRideAttackPlayer&) = delete;
    CRideAttackPlayer& operator=(const CRideAttackPlayer&) = delete;

    // The world matrix less the table entry of the current frame (rotated by the matrix).
    HRESULT Render(IDirect3DDevice8* device, const D3DXMATRIX* world) override;
    void SetSkinSetID(DWORD pos, DWORD id, int bAsync) override;
    using CAttackPlayer::SetSkinSetID;

    // Entry i: the sum of the displacements of frames 0 to i of the rider's current attack;
    // a null rider (or one without an attack) empties the table.
    void GetFrameDisplacementToOrg(const CAttackPlayer* rider);
    const std::vector<D3DXVECTOR3>& GetDisplacementTable() const { return m_arrDisplacementToOrg; }

private:
    std::vector<D3DXVECTOR3> m_arrDisplacementToOrg;
};
