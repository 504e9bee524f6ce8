#pragma once
// CAirBullet: the missile object (type 2102), an air object. Only its die type, its state
// and its list of inner effect players are here; the battle units complete it.

#include <vector>

#include "brelix/ObjectPool.h"
#include "kelmor/TaggedAllocator.h"
#include "objects/world/AirObj.h"

class CGraphicEffectPlayer;

enum ENUM_BULLET_DIE_TYPE : int32_t
{
};

enum ENUM_BULLET_STATE : int32_t
{
};

struct SAirBulletInit : SAirObjInit
{
};

class CAirBullet : public CAirObj
{
public:
    CAirBullet() { m_nObjType = 2102; }
    ~CAirBullet() override = default;

    void SetDieType(ENUM_BULLET_DIE_TYPE type) { m_eDieType = type; }
    ENUM_BULLET_DIE_TYPE GetDieType() const { return m_eDieType; }
    ENUM_BULLET_STATE GetBulletState() const { return m_eBulletState; }
    std::vector<CGraphicEffectPlayer*>* GetInnerTressEffectList() { return &m_arrInnerTressEffect; }

private:
    ENUM_BULLET_DIE_TYPE m_eDieType{};
    ENUM_BULLET_STATE m_eBulletState{};
    std::vector<CGraphicEffectPlayer*> m_arrInnerTressEffect;
};

// Freed missiles wait here for the object builder to hand them out again, allocated under the
// builder's tag.
using CAirBulletPool = CObjectPool<CAirBullet, kelmor::TaggedAllocator<void, "__ALLOC__GAME_OBJ_BUILDER__CPP__">>;
extern CAirBulletPool gAirBulletPool;
