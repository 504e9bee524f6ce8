// Save pacing of a player, the temporary resurrection point and the process-wide load-file
// log of the host.
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"

namespace
{
constexpr WORD kSaveTimingRequestMsg = 1029;
constexpr int kSaveTimingFirstOffset = 10;
constexpr DWORD kSaveTimingNoScene = 0xFFFFFFFFu;
}  // namespace

int CKVPlayer::m_nSavePlayerFileSlot_s = 0;
CKVPlayer::LoadFileLogList CKVPlayer::m_LoadFileLog_s;
bool CKVPlayer::m_bSaveLoadFileLog_s = false;

void CKVPlayer::InitSavePlayerFileTime()
{
    ++m_nSavePlayerFileSlot_s;
    if (m_nSavePlayerFileSlot_s > gFormulaParaSet.SavePlayerFileTime) m_nSavePlayerFileSlot_s = 0;
    m_nSaveCountdown = m_nSavePlayerFileSlot_s + kSaveTimingFirstOffset;
}

void CKVPlayer::SetSavePlayerFileTimeMax()
{
    m_nSaveCountdown = gFormulaParaSet.SavePlayerFileTime;
}

void CKVPlayer::LogicSavePlayerFile()
{
    if (--m_nSaveCountdown != 0) return;
    int words[2] = {0, m_nSaveTime};
    SendHostMessage(kSaveTimingRequestMsg, words, 2, IDNet());
    m_nSaveTime = 0;
    m_nSaveCountdown = gFormulaParaSet.SavePlayerFileTime;
}

void CKVPlayer::SaveTempToResurrect()
{
    if (m_dwTempBakScene != kSaveTimingNoScene)
    {
        SGSSaveInfo& save = GetGSSaveInfo();
        save.nBackSceneID = static_cast<int32_t>(m_dwTempBakScene);
        save.fBackX = m_fTempBakX;
        save.fBackY = m_fTempBakY;
    }
    m_dwTempBakScene = kSaveTimingNoScene;
    m_fTempBakX = 0.0f;
    m_fTempBakY = 0.0f;
}
