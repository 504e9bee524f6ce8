// Items on the map: their shapes and texts, the reservation effects on clients, the init record
// both ways and the server's list of players who are told about the item.
#include "objects/battle/ItemObj.h"

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "base/time/ServerBase.h"
#include "brelix/BXArchive.h"
#include "brelix/PointerArray.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/records/KVTurnTableMng.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/GraphicEffectPlayer.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/SearchUnitPara.h"
#include "system/sound/SceneSound.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kItemObjPlaceError = 0x60010000u;
constexpr const char* kItemObjSource = "ItemObj";
constexpr WORD kItemDropObjMessage = 12124;
constexpr WORD kRoleHairMessage = 18149;
constexpr DWORD kMoneyTextID = 2206;
constexpr int kRulesItemKind = 101;

// Items made in this process: the server spreads their list refreshes over 16 frames by it.
uint32_t gItemObjCreatedCount = 0;

CSceneObj* ItemNotifySceneObj(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}

bool IsReadyRulesPlayerObj(const CSceneObj* obj)
{
    const CKVObject* rules = obj ? obj->GetKVObject() : nullptr;
    if (!rules || rules->GetType() != 103) return false;
    return static_cast<const CKVPlayer*>(rules)->IsClientReady() != 0;
}

const SItemShape* ItemShapeOf(DWORD shapeID)
{
    CItemShapeLib* lib = CItemShapeLib::GetItemShapeLib();
    return lib ? lib->GetItemShape(shapeID) : nullptr;
}
}  // namespace

CItemObj::CItemObj()
{
    m_nObjType = 2012;
    if (IsServer()) m_dwNotifySlot = gItemObjCreatedCount++ % kNotifySlots;
}

CItemObj::~CItemObj()
{
    NoteLabelChange();
    if (m_pItemEffectPlayer)
    {
        m_pItemEffectPlayer->Release(1);
        delete m_pItemEffectPlayer;
        m_pItemEffectPlayer = nullptr;
    }
    if (m_pSkinSet)
        if (CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng()) mng->ReleaseSkinSet(m_pSkinSet);
    delete[] m_pText;
}

HRESULT CItemObj::Build()
{
    HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr) || m_nObjType != 2012) return hr;
    SSurfaceObjInit init;
    hr = Init(&init);
    SetStopLogic(0);
    return hr;
}

void CItemObj::Release()
{
    if (m_pItemEffectPlayer)
    {
        m_pItemEffectPlayer->Release(1);
        delete m_pItemEffectPlayer;
        m_pItemEffectPlayer = nullptr;
    }
    CSceneObj::Release();
}

void CItemObj::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

HRESULT CItemObj::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    NoteLabelChange();
    if (FAILED(hr)) return hr;
    if (const auto* item = dynamic_cast<const SItemObjInit*>(init))
    {
        m_dwItemID = item->m_dwItemID;
        m_dwItemShapeID = item->m_dwItemShapeID;
        OnChangeShape();
        m_dwNameTextID = item->m_dwNameTextID;
        m_dwIconID = item->m_dwIconID;
        m_dwChildLevel = item->m_dwChildLevel;
    }
    else
    {
        m_dwItemID = m_dwItemShapeID = m_dwNameTextID = m_dwIconID = m_dwChildLevel = 0xFFFFFFFFu;
        SetStopLogic(0);
    }
    return hr;
}

DWORD CItemObj::MoneyShapeOf(DWORD amount)
{
    if (amount <= 7) return 0;
    if (amount <= 30) return 1;
    if (amount <= 100) return 2;
    if (amount <= 500) return 3;
    return 4;
}

void CItemObj::OnAfterChangeExcelID()
{
    NoteLabelChange();
    m_dwItemID = GetExcelID();
    DWORD shape = 0;
    if (m_bMoney)
    {
        m_dwNameTextID = 0xFFFFFFFFu;
        m_dwGridW = m_dwGridH = 0;
        shape = MoneyShapeOf(m_dwMoney);
    }
    else
    {
        m_dwNameTextID = GetItemExcelDataDWORD(m_dwItemID, 2, nullptr);
        shape = GetItemExcelDataDWORD(m_dwItemID, 19, nullptr);
        // Bag cells (width x height) by the grid code.
        static constexpr uint32_t kGrids[8][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
        const DWORD code = GetItemExcelDataDWORD(m_dwItemID, 20, nullptr);
        const uint32_t* grid = kGrids[code <= 7 ? code : 0];
        m_dwGridW = grid[0];
        m_dwGridH = grid[1];
    }
    if (shape != m_dwItemShapeID)
    {
        m_dwItemShapeID = shape;
        const SItemShape* itemShape = ItemShapeOf(shape);
        m_dwIconID = itemShape ? itemShape->GetIconID() : 0xFFFFFFFFu;
    }
    OnChangeShape();
}

void CItemObj::OnChangeShape()
{
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    if (m_pSkinSet && mng) mng->ReleaseSkinSet(m_pSkinSet);
    m_pSkinSet = nullptr;
    if (IsServer() || !mng) return;
    const SItemShape* shape = ItemShapeOf(m_dwItemShapeID);
    if (!shape) return;
    for (DWORD i = 0; i < SItemShape::kNumSkinSets; ++i)
    {
        const DWORD id = shape->GetSkinSetIDByIndex(i);
        if (id == 0xFFFFFFFFu) continue;
        CSkinSet* set = nullptr;
        if (SUCCEEDED(mng->QuerySkinSet(Vantor_GetDevice(), id, set)) && set)
        {
            m_pSkinSet = set;
            return;
        }
    }
}

int CItemObj::IsRoleHair() const
{
    return IsRoleHairExcelID(GetExcelID());
}

void CItemObj::InitSonLevel()
{
    m_dwChildLevel = static_cast<DWORD>(GetItemSonLevelByFlag(m_dwSubEffectFlags));
    NoteLabelChange();
}

char16_t* CItemObj::TextBuffer()
{
    if (!m_pText) m_pText = new char16_t[kTextUnits]();
    NoteLabelChange();
    return m_pText;
}

void CItemObj::SetTootips(const char16_t* text)
{
    if (!text) return;
    char16_t* buffer = TextBuffer();
    int n = 0;
    while (n < kTextUnits - 1 && text[n]) buffer[n] = text[n], ++n;
    buffer[n] = 0;
}

const char16_t* CItemObj::GetTooltips()
{
    return m_pText ? m_pText : Quillet_GetStringW(m_dwNameTextID);
}

const char16_t* CItemObj::GetNameText() const
{
    if (m_bMoney || IsRoleHair()) return m_pText;
    return Quillet_GetStringW(m_dwNameTextID);
}

HRESULT CItemObj::ClientLogic()
{
    const HRESULT hr = CSurfaceObj::ClientLogic();
    if (IsLiving() && m_bMustPlaySound)
    {
        m_bMustPlaySound = 0;
        const SItemShape* shape = ItemShapeOf(m_dwItemShapeID);
        if (shape && shape->GetDropSoundIndex() != 0xFFFFFFFFu)
            PlaySoundInCurrentScene(&m_vPos, shape->GetDropSoundIndex(), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
    }
    return hr;
}

HRESULT CItemObj::FrameMove()
{
    const HRESULT hr = CSurfaceObj::FrameMove();
    const float now = GetClockAppTime();
    if (m_pItemEffectPlayer)
    {
        if (!m_pItemEffectPlayer->IsPlaying()) m_pItemEffectPlayer->Play(now);
        m_pItemEffectPlayer->FrameMove(now);
    }
    if (IsServer()) return hr;
    if (m_nReserveStage != 0)
    {
        const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
        if (m_fLeftTime <= 0.0f)
        {
            UpdateEffectByID(g.r_TRESSEffect_ItemCoruscate);
            m_nReserveStage = 0;
        }
        else if (m_fLeftTime <= kEndingReserveTime)
        {
            if (m_nReserveStage != 2) UpdateEffectByID(g.r_TRESSEffect_CantPickup2);
            m_nReserveStage = 2;
        }
        else
        {
            if (m_nReserveStage != 1) UpdateEffectByID(g.r_TRESSEffect_CantPickup1);
            m_nReserveStage = 1;
        }
    }
    m_fLeftTime -= GetClockDisplayElapsedTime();
    return hr;
}

HRESULT CItemObj::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (IsServer()) SendDestroyObjMessageToClient(GetCRID(), 3, 0);
    return CSurfaceObj::Die(mode, deadLogicFrames);
}

int CItemObj::GetInitData(void* buffer, DWORD* length)
{
    if (!buffer || !length) return E_FAIL;
    const CKVObject* rules = GetKVObject();
    m_dwSubEffectFlags = rules ? static_cast<DWORD>(rules->GetInt(66)) : 0;
    const auto* item = rules && rules->GetType() == kRulesItemKind ? static_cast<const CKVItem*>(rules) : nullptr;
    if (item)
    {
        m_dwPlayerGlobleID = static_cast<DWORD>(item->GetInt(101));
        // The reservation end is a tick count: the unsigned difference keeps the wrap of the
        // counter harmless; an end more than half the counter's range ahead has passed.
        const DWORD end = static_cast<DWORD>(item->GetInt(102));
        const DWORD left = end - GetTickCount();
        m_fLeftTime = left != 0 && left < 0x80000000u ? static_cast<float>(left) * 0.001f : 0.0f;
        m_nContain = item->GetContain();
    }
    CItemObjInitData record;
    record.m_dwOwnerGlobalID = m_dwPlayerGlobleID;
    record.m_fLeftTime = m_fLeftTime;
    record.m_dwSceneID = GetSceneID();
    record.m_fX = m_vPos.x;
    record.m_fZ = m_vPos.z;
    record.m_fDir = m_fDir;
    record.m_dwSubEffectFlags = m_dwSubEffectFlags;
    record.m_bMoney = m_bMoney;
    record.m_dwMoney = m_dwMoney;
    record.m_nContain = m_nContain;
    record.m_dwHairGlobalID = m_dwHairGlobleID;
    if (IsRoleHair() && m_pText)
    {
        int n = 0;
        while (n < CItemObjInitData::kNameUnits - 1 && m_pText[n]) record.m_wszName[n] = m_pText[n], ++n;
        record.m_wszName[n] = 0;
    }
    const int saved = record.SaveToBuffer(buffer, *length);
    if (saved < 0) return E_FAIL;
    *length = static_cast<DWORD>(saved);
    return 0;
}

int CItemObj::SetInitData(DWORD excelID, const void* buffer, DWORD length)
{
    if (IsDead())
    {
        OutputBadlyError(kItemObjPlaceError, kItemObjSource, 751, "CItemObj::SetInitData 已经被DIE过了");
        return E_FAIL;
    }
    CItemObjInitData record;
    if (!buffer || record.LoadFromBuffer(buffer, length) < 0) return E_FAIL;
    m_dwPlayerGlobleID = record.m_dwOwnerGlobalID;
    m_fLeftTime = record.m_fLeftTime;
    m_bMoney = record.m_bMoney;
    m_dwMoney = record.m_dwMoney;
    NoteLabelChange();
    m_dwSubEffectFlags = record.m_dwSubEffectFlags;
    m_nContain = record.m_nContain;
    m_dwHairGlobleID = record.m_dwHairGlobalID;
    InitSonLevel();
    SetExcelID(excelID, 1);
    if (IsRoleHair()) SetTootips(record.m_wszName);
    if (GetUIItemTypeByID(static_cast<int>(excelID)) == 7) m_nContain = 1;

    static constexpr SInitPlaceErrors kPlaceErrors = {
        kItemObjPlaceError,
        kItemObjSource,
        836,
        "CItemObj::SetInitData GetScene() = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        819,
        "CItemObj::SetInitData pScene = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        810,
        "CItemObj::SetInitData Failed to attach a kv unit to scene, scene id=%u, Obj CRID=%u, Obj Actor id=%u"};
    if (PlaceByInitRecord(*this, record.m_dwSceneID, record.m_fX, record.m_fZ, record.m_fDir, true, kPlaceErrors) < 0)
        return E_FAIL;
    ApplyRootMatrx();

    if (m_bMoney && !m_pText)
    {
        const char16_t* unit = Quillet_GetStringW(kMoneyTextID);
        _snwprintf(TextBuffer(), kTextUnits, u"%u%s", m_dwMoney, unit ? unit : u"");
        m_pText[kTextUnits - 1] = 0;
    }
    else if (m_nContain > 1)
    {
        const char16_t* name = Quillet_GetStringW(m_dwNameTextID);
        _snwprintf(TextBuffer(), kTextUnits, u"%s X %d", name ? name : u"", m_nContain);
        m_pText[kTextUnits - 1] = 0;
    }

    if (IsRoleHair())
    {
        const DWORD data[2] = {m_dwHairGlobleID, GetCRID()};
        SYS_Message(kRoleHairMessage, 0xFFFF, 0xFFFF, 0xFFFF, data, sizeof(data));
    }

    bool mine = m_fLeftTime <= 0.0f;
    if (!mine)
    {
        CChecker* checker = CChecker::GetChecker();
        const auto* me = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
        const CPlayerData* data = CPlayerData::GetPlayerData();
        mine = (me && me->GetIDCard() == m_dwPlayerGlobleID) ||
               (data && data->FindTeammateByGlobleID(m_dwPlayerGlobleID) != -1);
    }
    if (mine)
    {
        m_nReserveStage = 0;
        const HRESULT hr = UpdateEffectByID(g_CfgMirvane.m_Graphic.r_TRESSEffect_ItemCoruscate);
        if (FAILED(hr)) return hr;
    }
    return CreateTressEffectSurfaceObj(g_CfgMirvane.m_Graphic.r_TRESSEffect_Drop, m_pScene, &m_vPos, 0.0f);
}

// --- the notify list (server)

bool CItemObj::ItemNotifyDistSq(const CSceneObj* player, float& distSq) const
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    if (!soldier) return false;
    if (gFormulaParaSet.IsEnableUpdateChaCenterMove())
        distSq = GetDistSq2D(soldier->GetMovingCenterX(), soldier->GetMovingCenterZ());
    else
        distSq = GetDistSq2D(player->GetPos());
    return true;
}

bool CItemObj::IsInItemUpdateRange(const CSoldier* player) const
{
    float dist = 0.0f;
    return ItemNotifyDistSq(player, dist) && dist <= player->GetUpdateChaRangeSq();
}

void CItemObj::SendItemDropToPlayer(const CSceneObj* player) const
{
    const DWORD crid = GetCRID();
    SendMessageToClient(player->GetCharacterID(), kItemDropObjMessage, 0, 0, 0, &crid, 4);
}

HRESULT CItemObj::ServerLogic()
{
    const HRESULT hr = CSurfaceObj::ServerLogic();
    IServerBase* server = IServerBase::GetServer();
    if (IsLiving() && GetCRType() == 0 && server && server->GetFastLogicRef() % kNotifySlots == m_dwNotifySlot)
        UpdateNotifyPlayerList();
    return hr;
}

void CItemObj::UpdateNotifyPlayerList()
{
    if (GetCRType() != 0 || m_listNotifyPlayer.empty()) return;
    for (size_t i = 0; i < m_listNotifyPlayer.size();)
    {
        CSceneObj* obj = ItemNotifySceneObj(m_listNotifyPlayer[i].m_dwPlayerID);
        auto* player = dynamic_cast<CSoldier*>(obj);
        if (player && player->IsPlayerObj() && IsInItemUpdateRange(player))
        {
            ++i;
            continue;
        }
        if (player && player->IsPlayerObj()) SendItemDropToPlayer(player);
        m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(i));
    }
}

void CItemObj::CleanUpNotifyPlayerList()
{
    for (const SNotifyPlayer& entry : m_listNotifyPlayer)
        if (CSceneObj* obj = ItemNotifySceneObj(entry.m_dwPlayerID)) SendItemDropToPlayer(obj);
    m_listNotifyPlayer.clear();
}

HRESULT CItemObj::AddNotifyPlayer(DWORD crid)
{
    auto* player = dynamic_cast<CSoldier*>(ItemNotifySceneObj(crid));
    float dist = 0.0f;
    if (!player || !player->IsPlayerObj() || !ItemNotifyDistSq(player, dist) || dist > player->GetUpdateChaRangeSq())
        return E_FAIL;
    const int max = static_cast<int>(gFormulaParaSet.MaxNPCNotifyListLength);
    bool full = max >= 1 && m_listNotifyPlayer.size() > static_cast<size_t>(max);
    if (!IsReadyRulesPlayerObj(player)) return E_FAIL;
    CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;

    bool haveFarthest = false;
    size_t farthest = 0;
    float farthestDist = dist;
    for (size_t i = 0; i < m_listNotifyPlayer.size();)
    {
        SNotifyPlayer& entry = m_listNotifyPlayer[i];
        if (entry.m_dwPlayerID == crid)
        {
            entry.m_fTime = now;
            return 1;
        }
        auto* other = dynamic_cast<CSoldier*>(ItemNotifySceneObj(entry.m_dwPlayerID));
        float otherDist = 0.0f;
        const bool known = other && other->IsLiving() && other->IsPlayerObj() && ItemNotifyDistSq(other, otherDist);
        if (known && otherDist > other->GetUpdateChaRangeSq())
        {
            full = false;
            other->OnBeRemoveFromNotifyList(this);
            SendItemDropToPlayer(other);
            // Only entries before this one were remembered: their places stay.
            m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(i));
            continue;
        }
        if (full && known && otherDist > farthestDist)
        {
            haveFarthest = true;
            farthest = i;
            farthestDist = otherDist;
        }
        ++i;
    }
    if (full && !m_listNotifyPlayer.empty())
    {
        if (!haveFarthest) return E_FAIL;
        if (auto* dropped = dynamic_cast<CSoldier*>(ItemNotifySceneObj(m_listNotifyPlayer[farthest].m_dwPlayerID)))
        {
            dropped->OnBeRemoveFromNotifyList(this);
            SendItemDropToPlayer(dropped);
        }
        m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(farthest));
    }
    m_listNotifyPlayer.push_back(SNotifyPlayer(crid, now));
    player->OnBeAddToNotifyList(this);
    player->OnChaEnterUpdateRange(GetCRID(), IsBarelyCreated());
    return 0;
}

int CItemObj::SearchObjToNotifyPlayerList()
{
    m_listNotifyPlayer.clear();
    CGameMap* map = GetGameMap();
    if (!map) return 1;
    const float r = gFormulaParaSet.UpdateChaRange;
    VANTORRECT2 rect(m_vPos.x - r, m_vPos.z + r, m_vPos.x + r, m_vPos.z - r);
    SSearchUnitPara para;
    para.InitByRect(&rect);
    map->SearchUnits(para);
    // Adding sends messages: walk a copy of the results.
    std::vector<DWORD> found;
    const CPointerArray& list = map->GetSearchUnitResultList();
    for (DWORD i = 0; i < list.GetNumber(); ++i)
    {
        const auto* obj = static_cast<const CSceneObj*>(list.GetPointer(i));
        if (dynamic_cast<const CSoldier*>(obj) && obj->IsPlayerObj() && IsReadyRulesPlayerObj(obj))
            found.push_back(obj->GetCRID());
    }
    for (DWORD crid : found) AddNotifyPlayer(crid);
    return 1;
}
