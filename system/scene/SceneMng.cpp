#include "system/scene/SceneMng.h"

CSceneMng* CSceneMng::m_pSceneMng = nullptr;

CSceneMng::CSceneMng()
{
    if (!m_pSceneMng) m_pSceneMng = this;
}

CSceneMng::~CSceneMng()
{
    if (m_pSceneMng == this) m_pSceneMng = nullptr;
}
