#include "system/sceneobj/Pedestal.h"

#include "rules/front/KVObject.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "win32/carchive.h"

void SPedestal::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_fSpeed1 << m_fSpeed0 << m_fTurnSpeed << m_byMoveMode;
        return;
    }
    uint32_t version = 0;
    float speed1 = 0.0f, speed0 = 0.0f, turn = 0.0f;
    uint8_t mode = 0;
    ar >> version >> speed1 >> speed0 >> turn >> mode;  // a short record leaves the fields
    m_fSpeed1 = speed1;
    m_fSpeed0 = speed0;
    m_fTurnSpeed = turn;
    m_byMoveMode = mode;
}

void SPedestal::InitFromKvObject(CKVObject* object)
{
    if (!object) return;
    m_fSpeed0 = KVF_Attrib_Calc_MoveSpeed(object->GetInt(46));
    m_fSpeed1 = KVF_Attrib_Calc_MoveSpeed(object->GetInt(11));
    SetMoveModeByEnumMoveMode(object->GetInt(45));
    m_fTurnSpeed = KVF_Attrib_Calc_TurnSpeed(object->GetInt(47));
}
