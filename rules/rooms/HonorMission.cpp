#include "rules/rooms/HonorMission.h"

CHonorMission* CHonorMission::m_sHonorMission = nullptr;

CHonorMission::CHonorMission()
{
    if (!m_sHonorMission) m_sHonorMission = this;
}

CHonorMission::~CHonorMission()
{
    if (m_sHonorMission == this) m_sHonorMission = nullptr;
}

bool CHonorMission::CheckHonorData(CKVPlayer*)
{
    return false;
}
