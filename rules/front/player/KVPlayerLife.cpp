// The player's construction, creation, first attribute values, release and relive.
#include <algorithm>
#include <numeric>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

CKVPlayer::CKVPlayer()
    : m_pExtension(std::make_unique<SPlayerExtension>()),
      m_dwLastClientMsgTime(GetTickCount() + 180000u),
      m_nEnthralmentInitTime(static_cast<int>(GetTickCount()))
{
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
    SetType(KV_TYPE_PLAYER);
    SetInt(186, KVF_Attrib_GetNextStimulationTime(100.0f));
    SetFloat(187, std::min(-1.0f, static_cast<float>(gFormulaParaSet.KVF_Attrib_Stimulation.StimulationMaxEndureTime)));
    SetInt(188, 0);
    m_strTrueName.clear();
    SetInt(184, 0);
    m_CurrentMissions.RemoveAll();
    m_FinishedMissions.RemoveAll();
    m_GiftMap.clear();
    m_byStateBits = 0x1F;
    DestroyGhost();
    m_pActivityInfo = std::make_unique<CCurrencyActivityInfoMng>();
}

CKVPlayer::~CKVPlayer()
{
    Destroy();
    m_pActivityInfo.reset();
}

void CKVPlayer::Create()
{
    CKVPerson::Create();
    m_CurrentMissions.RemoveAll();
    m_FinishedMissions.RemoveAll();
    m_RewardMissions.clear();
    m_SortMissions.clear();
    SetInt(203, 0);
    SetInt(168, -1);
    m_bOnEnter = 0;
}

void CKVPlayer::InitPlayerAttr()
{
    SetInt(44, 1);
    SetInt(58, 0);
    SetFloat(2, 1.0f);
    SetInt(189, -1);
    const int now = static_cast<int>(GetTickCount());
    for (int number : {191, 195, 194, 193, 192, 196, 190, 206, 207, 208}) SetInt(number, now);
    SetInt(200, 0);
    SetInt(202, -1);
    SetInt(198, -1);
    SetInt(199, -1);
    SetInt(201, 0);
    SetInt(205, 1);
    SetInt(203, 0);
    SetInt(175, 0);
    SetInt(216, 0);
    SetInt(136, -1);
    SetInt(176, 0);
    SetInt(135, -1);
    SetInt(177, 0);
    SetInt(110, 0);
    for (int number : {212, 213, 214}) SetFloat(number, 0.0f);
    m_dwLevelOrderTime = timeGetTime();
    m_PlayerTimers.clear();
    m_UserPraiseList.clear();
    m_GiftMap.clear();
}

void CKVPlayer::DestroyPanelItems()
{
    std::vector<int> wanted;
    if (CKVItemMng::m_bInEditor)
    {
        wanted.resize(EDITOR_PANEL_COUNT);
        std::iota(wanted.begin(), wanted.end(), 0);
    }
    else
    {
        wanted.assign(std::begin(DESTROY_PANELS), std::end(DESTROY_PANELS));
    }
    // Editor mode takes every panel as it stands, pages beyond the page counts too.
    std::vector<int> panels = wanted;
    if (!CKVItemMng::m_bInEditor) GetItemPanelArray(wanted.data(), static_cast<int>(wanted.size()), panels, 1);
    for (int number : panels)
    {
        CAutoPanel panel;
        if (!panel.GetItemPanel(this, number) || !panel.get() || panel->ChildCount() == 0) continue;
        std::vector<int> ids;
        for (POSITION pos = panel->GetHeadPosChild(); pos;) ids.push_back(panel->GetNextChild(pos));
        for (int id : ids)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item) continue;
            DropAndDestroyHeldItems(*this, *item);
            // An item that a destroyed player's children went to the room with leaves the
            // room's list before it goes.
            if (gpKVObjList && item->GetParent() != ID()) gpKVObjList->RemoveFromParent(item);
            item->SetParent(ID());
            DestroyObject(item);
        }
        panel->ClearChild();
    }
}

void CKVPlayer::Destroy()
{
    m_dwFuBenCount1 = 0;
    m_dwFuBenCount2 = 0;
    for (std::vector<int32_t>& battle : m_NationBattle) std::vector<int32_t>().swap(battle);

    // An open dialogue would stay listed for the life of the process.
    DropNpcInquiry();
    if (CKVOperatorMng::m_pKVOperatorMng) DestroyPanelItems();

    m_pExtension.reset();
    ClearSuitInfo();

    std::vector<int32_t>().swap(m_ActivityAwards);
    std::fill(std::begin(m_nActivityAwardWord), std::end(m_nActivityAwardWord), 0);
    m_PlayerEffectIDList.clear();
    m_bOpenLogic = 0;

    const std::vector<int32_t> autoItems = std::move(m_AutoItemList);
    m_AutoItemList.clear();
    for (int32_t id : autoItems)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(id)) DestroyObject(item);
    m_GiftMap.clear();

    m_byStateBits = 0x1F;
    m_nRights = 0;
    m_nGraphMode = 0;
    m_nPort = 0;
    m_nIDNet = -1;
    m_dwIDUser = 0xFFFFFFFFu;
    m_nIDGlobal = -1;
    m_nAfterGlobalID = -1;
    m_nAfterGlobalID2 = 0;
    m_nCreator = 0;
    m_dwTime = 0xFFFFFFFFu;
    m_dwLevelOrderTime = 0;

    m_dwBargainerKVID = 0xFFFFFFFFu;
    m_nP2PTradeCheckNumber = 0;
    m_bOnEnter = 0;
    SetTempBakResurrect(0xFFFFFFFFu, 0.0f, 0.0f);
    SetSaveMyFileTime(30, 0);
    m_nEquipChangePos = -1;
    ResetTestSwitches();
    m_eSaveType = PLAYER_SAVE_NORMAL;

    DestroyGhost();
    m_dPrestige = 0.0;
    m_nGhostOnMeTime = 0;
    m_eGhostOnMeType = GHOST_ON_ME_NONE;
    m_dwGhostNPCExcelID = 0xFFFFFFFFu;
    m_nGhostQuKey = -1;
    m_bClientHaveReady = 0;
    m_dwLastSceneID = 0xFFFFFFFFu;
    m_dwChangeRoomTextID = 0xFFFFFFFFu;
    m_RideInfo.Clear();
    m_dwSkillActiveState = 0;
    m_dwSkillSwitchState = 0;
    m_nLastPrestigeOnlineTime = 0;
    m_nAfterPrestigeTime = -1;
    std::vector<int>().swap(m_LevelTime);
    m_bReflushRemnantMoney = 0;

    m_FinishedMissions.RemoveAll();
    m_CurrentMissions.RemoveAll();
    m_RewardMissions.clear();
    if (!m_SortMissions.empty()) m_SortMissions.clear();

    CKVPerson::Destroy();
}

void CKVPlayer::OnAfterPlayerRelive()
{
    if (!m_pExtension) return;
    if (m_pExtension->dwFlags & SPlayerExtension::FLAG_RECOUNT_TALISMANS)
    {
        m_pExtension->dwFlags &= ~SPlayerExtension::FLAG_RECOUNT_TALISMANS;
        AdjustActiveTalismanCount();
    }
    if (!m_pExtension->DeferredBesetItems.empty()) AddPersonEquipBesetEffect(nullptr);
}
