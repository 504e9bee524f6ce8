// Riding: the mount's attack player, the rider's actor, the split change of background-loaded
// characters through the scene-loading worker, the ride pitch and walking before running.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVChildren.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/Attack.h"
#include "system/actor/RideAttackPlayer.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/GameMap.h"
#include "vantor/Bounds.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"
#include "vantor/Vantor.h"

namespace
{
// Texture stage states set for one draw and put back afterwards.
class StageStates
{
public:
    struct SState
    {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    };
    StageStates(IDirect3DDevice8* device, std::initializer_list<SState> states) : m_device(device)
    {
        for (const SState& s : states)
        {
            SState old{s.stage, s.type, 0};
            device->GetTextureStageState(s.stage, s.type, &old.value);
            m_old.push_back(old);
            device->SetTextureStageState(s.stage, s.type, s.value);
        }
    }
    ~StageStates()
    {
        for (auto it = m_old.rbegin(); it != m_old.rend(); ++it)
            m_device->SetTextureStageState(it->stage, it->type, it->value);
    }
    StageStates(const StageStates&) = delete;
    StageStates& operator=(const StageStates&) = delete;

private:
    IDirect3DDevice8* m_device;
    std::vector<SState> m_old;
};

// The worn rules item of a panel at a position: the first child whose attribute 99 is set and
// whose position attribute 39 is the position.
const CKVItem* WornRulesItem(const CKVObject* rules, int panel, int pos)
{
    const auto* person = dynamic_cast<const CKVPerson*>(rules);
    if (!person || !CKVOperatorMng::m_pKVOperatorMng) return nullptr;
    const CConstAutoPanel items = person->GetItemPanel(panel);
    const CKVChildren* list = items;
    if (!list) return nullptr;
    for (POSITION at = list->GetHeadPosChild(); at;)
    {
        const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(at));
        if (item && item->GetInt(99) != 0 && item->GetInt(39) == pos) return item;
    }
    return nullptr;
}

constexpr DWORD kRideErrorCode = 0xE0010000u;
constexpr const char* kRideSource = "Soldier";
constexpr int kRideStateMsg = 13380;
constexpr int kDismountSysMsg = 4322;
constexpr int kRideSkinColumn = 13;    // 13..20: the mount figure's default skins 0..7
constexpr int kRideEffectColumn = 26;  // the actor of the mount's bound effect
constexpr int kRideSoundColumn = 25;   // 1: the mount has no riding sounds
constexpr int kRideRiderOffset = 1;    // + profession: the rider's actor
constexpr int kRideFigureOffset = 7;   // + profession: the mount's figure
constexpr float kRideWalkTime = 0.8f;
constexpr float kRidePitchLimit = 0.5236f;
constexpr float kRideBoxLimit = 100000.0f;
constexpr DWORD kNoRideID = 0xFFFFFFFFu;

// Whether a unit has something at an animation slot to play to its end: its mesh animation, its attack player or its
// effect player.
bool CanPlaySlot(const CSceneObj& obj, uint8_t slot)
{
    if (slot >= obj.GetNumMeshs()) return false;
    switch (static_cast<int>(obj.GetAniType(slot)))
    {
        case 0:
            return obj.GetMeshAni(slot) != nullptr;
        case 1:
            return obj.GetAttackPlayer() != nullptr;
        case 2:
            return obj.GetTressEffectPlayer(slot) != nullptr;
        default:
            return false;
    }
}

bool IsRideClient()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
}

float RideAppTime()
{
    return CGameClock::m_pClock ? CGameClock::m_pClock->GetAppTime() : 0.0f;
}

CSceneLoadingWorker* RideWorker()
{
    CSceneMng* mng = CSceneMng::m_pSceneMng;
    return mng ? mng->GetLoadingWorker() : nullptr;
}

// The shape's skin for a profession 0..5, -1 otherwise or without the shape.
DWORD RideShapeSkin(DWORD shapeID, int profession)
{
    if (shapeID == kNoRideID || profession < 0 || profession > 5) return kNoRideID;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
    return shape ? shape->GetSkinSetIDByIndex(static_cast<DWORD>(profession)) : kNoRideID;
}

// The shape's hair; 0 without the shape.
DWORD RideShapeHair(DWORD shapeID)
{
    if (shapeID == kNoRideID) return 0;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
    return shape ? shape->GetHairID() : 0;
}

bool IsUsableRideBox(const SBoundBox* box)
{
    if (!box) return false;
    const float v[6] = {box->vMin.x, box->vMin.y, box->vMin.z, box->vMax.x, box->vMax.y, box->vMax.z};
    for (float c : v)
        if (!(std::fabs(c) < kRideBoxLimit)) return false;
    return box->vMax.x >= box->vMin.x && box->vMax.z >= box->vMin.z && box->vMax.y > box->vMin.y;
}
}  // namespace

void CSoldier::Release()
{
    if (GetControledFootball() != 0xFFFFFFFFu) LoseFootball();
    // A record still holding loaded players gives them back through the worker first.
    CRideLoadMng& loads = GetClientRideLoadMng();
    if (CRideLoadInfo* record = loads.FindLoadInfo(GetCRID())) record->Unload();
    loads.RemoveLoadInfo(GetCRID());
    DeleteRideAttackPlayer();
    CHuman::Release();
}

CAttackPlayer* CSoldier::GetRideAttackPlayer() const
{
    return GetRideState() ? m_pRideAttackPlayer : nullptr;
}

int CSoldier::RideCell(int column, int* out) const
{
    if (m_dwRideExcelID == kNoRideID) return 0;
    return GetExcelTableFloatByID(ETT_RIDE_ITEM_EXTRA_ATTRIB, m_dwRideExcelID, column, out);
}

bool CSoldier::IsRideSoundPlayable() const
{
    int cell = 0;
    return m_dwRideExcelID == kNoRideID || (RideCell(kRideSoundColumn, &cell) && cell != 1);
}

int CSoldier::RideProfessionCell(int offset, int* out) const
{
    const int profession = GetProfession();
    if (profession < 0 || profession > 5) return 0;
    return RideCell(profession + offset, out);
}

void CSoldier::TellRideStateToPlayerData(int state) const
{
    if (IsRideClient() && IsLocalPlayer() && CPlayerData::s_pPlayerData)
        CPlayerData::s_pPlayerData->OnMsgFormServer(kRideStateMsg, state, 0xFFFF, 0xFFFF, nullptr, 0, nullptr);
}

void CSoldier::SyncRideRunFlag()
{
    if (IsDead() || IsDeathLogic()) return;
    const int wants = m_bPlayerRunning ? 1 : 0;
    if (wants == IsRunning()) return;
    if (wants)
    {
        SetRunState(1);
        SetRunning(!IsTired());
    }
    else
    {
        SetRunState(0);
        SetRunning(0);
    }
}

void CSoldier::ReleaseRidePlayersOnWorker(CAttackPlayer* player, CRideAttackPlayer* ride)
{
    if (!player && !ride) return;
    if (CSceneLoadingWorker* worker = RideWorker())
    {
        auto* task = CSceneLoadingWorker::NewTaskOf<SUnloadRideAttackPlayerTask>(SCENE_WORKER_TASK_RELEASE_RIDE_PLAYER);
        task->m_pAttackPlayer = player;
        task->m_pRideAttackPlayer = ride;
        worker->PushTask(task, 0);
        return;
    }
    for (CAttackPlayer* p : {player, static_cast<CAttackPlayer*>(ride)})
    {
        if (!p) continue;
        p->ReleaseBindEffect();
        p->Release();
        delete p;
    }
}

void CSoldier::DeleteRideAttackPlayer()
{
    if (!m_pRideAttackPlayer) return;
    m_pRideAttackPlayer->ReleaseBindEffect();
    if (IsMultiThreadLoad())
    {
        ReleaseRidePlayersOnWorker(nullptr, m_pRideAttackPlayer);
    }
    else
    {
        m_pRideAttackPlayer->Release();
        delete m_pRideAttackPlayer;
    }
    m_pRideAttackPlayer = nullptr;
}

HRESULT CSoldier::CreateRideAttackPlayer(DWORD figureID, IDirect3DDevice8* device)
{
    DeleteRideAttackPlayer();
    if (!IsServer() && !device) return E_FAIL;
    CActorFigureLib* figures = CActorFigureLib::GetActorFigureLib();
    CActorFigure* figure = figures ? figures->GetSafeActorFigure(figureID) : nullptr;
    if (!figure) return E_FAIL;

    CRideLoadMng& loads = GetClientRideLoadMng();
    CRideLoadInfo* record = nullptr;
    if (IsMultiThreadLoad())
    {
        record = loads.FindLoadInfo(loads.m_dwLastCRID);
        if (!record || !record->m_pRideAttackPlayer) return E_FAIL;
        m_pRideAttackPlayer = record->m_pRideAttackPlayer;
        record->m_pRideAttackPlayer = nullptr;
    }
    else
    {
        auto player = std::make_unique<CRideAttackPlayer>();
        const HRESULT hr = player->Build(figure, device, this);
        if (FAILED(hr)) return hr;
        m_pRideAttackPlayer = player.release();
    }
    m_pRideAttackPlayer->SetOwnerPtr(this);
    m_pRideAttackPlayer->SetShaderLightCntx(GetShaderLightCntx());

    int effectActor = -1;
    RideCell(kRideEffectColumn, &effectActor);
    for (DWORD pos = 0; pos < 8; ++pos)
    {
        int skin = -1;
        if (RideCell(kRideSkinColumn + static_cast<int>(pos), &skin))
            figure->SetDefaultSkinSetID(pos, static_cast<DWORD>(skin));
    }
    if (record)
    {
        // The skin sets the worker prepared dress the mount; the record gives them up.
        for (int pos = 0; pos < kRideEquipSlots; ++pos)
        {
            const DWORD id = record->m_dwRideSkinSetID[pos];
            SSkinSetInfo* set = nullptr;
            if (record->m_pRideSkinSet[pos]) set = new (std::nothrow) SSkinSetInfo{record->m_pRideSkinSet[pos], id, 1};
            if (set) record->m_pRideSkinSet[pos] = nullptr;
            m_pRideAttackPlayer->SetSkinSetID(static_cast<DWORD>(pos), id, set);
        }
        if (m_dwRideEquipmentID[3] != kNoRideID) m_pRideAttackPlayer->SetHairID(RideShapeHair(m_dwRideEquipmentID[3]));
    }
    else
    {
        for (DWORD pos = 0; pos < static_cast<DWORD>(kRideEquipSlots); ++pos)
            m_pRideAttackPlayer->SetSkinSetID(pos, figure->GetDefaultSkinSetID(pos), 0);
    }
    if (effectActor != -1)
        if (CActorLib* actors = CActorLib::GetActorLib())
            if (SActorAttrib* attrib = actors->GetSafeActorAttrib(static_cast<DWORD>(effectActor)))
                m_pRideAttackPlayer->BuildBindEffect(attrib, device);
    return 0;
}

DWORD CSoldier::GetRideEquipShapeID(int pos) const
{
    if (pos < 0 || pos >= kRideEquipSlots) return kNoRideID;
    if (!IsServer()) return m_dwRideEquipmentID[pos];
    const CKVItem* item = WornRulesItem(GetKVObject(), 13, pos);
    return item ? static_cast<DWORD>(item->GetInt(104)) : kNoRideID;
}

DWORD CSoldier::GetRideEquipmentID(int pos) const
{
    if (!IsServer() || pos < 0 || pos >= kEquipSlots) return kNoRideID;
    const CKVItem* item = WornRulesItem(GetKVObject(), 13, pos);
    return item ? static_cast<DWORD>(item->GetInt(3)) : kNoRideID;
}

HRESULT CSoldier::Render(IDirect3DDevice8* device)
{
    if (GetRideState() && m_pRideAttackPlayer && device)
    {
        if (const CAttackPlayer* rider = GetAttackPlayer())
            m_pRideAttackPlayer->SetCurShadowColor(rider->GetCurShadowColor());
        if (IsHighLight())
        {
            StageStates highlight(device, {{1, D3DTSS_COLOROP, D3DTOP_ADDSMOOTH},
                                           {1, D3DTSS_COLORARG1, D3DTA_CURRENT},
                                           {1, D3DTSS_COLORARG2, D3DTA_CURRENT},
                                           {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
                                           {2, D3DTSS_COLOROP, D3DTOP_DISABLE},
                                           {2, D3DTSS_ALPHAOP, D3DTOP_DISABLE}});
            m_pRideAttackPlayer->Render(device, GetRootMatrix());
        }
        else
        {
            m_pRideAttackPlayer->Render(device, GetRootMatrix());
        }
    }
    return CHuman::Render(device);
}

HRESULT CSoldier::RenderEffect(IDirect3DDevice8* device)
{
    if (GetRideState() && m_pRideAttackPlayer) m_pRideAttackPlayer->RenderEffect(device, GetRootMatrix());
    return CHuman::RenderEffect(device);
}

HRESULT CSoldier::RenderTressEffect(IDirect3DDevice8* device)
{
    if (GetRideState() && m_pRideAttackPlayer)
    {
        m_pRideAttackPlayer->RenderTressEffect(device, GetRootMatrix());
        m_pRideAttackPlayer->RenderBindTressEffect(device, GetRootMatrix());
    }
    return CHuman::RenderTressEffect(device);
}

void CSoldier::OnAfterChangeExcelID()
{
    if (IsServer() || !GetRideState())
    {
        CHuman::OnAfterChangeExcelID();
        return;
    }
    ReadNpcTalkPara();
    if (m_nBillboardIndex >= 0)
        if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
            plates->SetBilloard(m_nBillboardIndex, GetNameText(), nullptr, GetProLevel() != 0 ? GetProfession() : -1,
                                GetLevel());
    int rider = -1;
    if (!RideProfessionCell(1, &rider)) return;
    CActorLib* lib = CActorLib::GetActorLib();
    SetAttrib(lib ? lib->GetActorAttrib(static_cast<DWORD>(rider)) : CActorLib::GetDefaultAttib());
}

void CSoldier::DressRideEquipment(int pos)
{
    if (!m_pRideAttackPlayer) return;
    const DWORD shape = m_dwRideEquipmentID[pos];
    m_pRideAttackPlayer->SetOwnerPtr(this);
    m_pRideAttackPlayer->SetSkinSetID(static_cast<DWORD>(pos), RideShapeSkin(shape, GetProfession()),
                                      IsMultiThreadLoad());
    m_pRideAttackPlayer->SetOwnerPtr(nullptr);
    if (pos == 3) m_pRideAttackPlayer->SetHairID(RideShapeHair(shape));
}

void CSoldier::ChangeRideEquipmentShapeID(int pos, DWORD shapeID)
{
    if (pos == 2 || pos < 0 || pos >= kRideEquipSlots || m_dwRideEquipmentID[pos] == shapeID) return;
    m_dwRideEquipmentID[pos] = shapeID;
    DressRideEquipment(pos);
}

HRESULT CSoldier::ChangeActor(DWORD actorID)
{
    if (actorID == kNoRideID) return E_FAIL;
    CActorLib* actors = CActorLib::GetActorLib();
    SActorAttrib* attrib = actors ? actors->GetSafeActorAttrib(actorID) : nullptr;
    if (!attrib) return E_FAIL;

    // What the old player shows, to be shown again by the new one.
    const bool background = IsMultiThreadLoad() != 0;
    const bool client = IsRideClient();
    DWORD skins[CAttackPlayer::kNumDressPos];
    for (DWORD& s : skins) s = kNoRideID;
    D3DXMATRIX root;
    D3DXMatrixIdentity(&root);
    DWORD hair = 0, face = 0, attack = kNoRideID, target = kNoRideID, shadow = 0xFFFFFFFFu, dest = 0xFFFFFFFFu;
    int hideWeapon = 0, hideShield = 0;
    float speed = 1.0f, alpha = 0.0f;
    ENUM_ANIPLAY_MODE mode = ANIPLAY_ONCE;
    const CAttackPlayer* old = GetAttackPlayer();
    if (old)
    {
        for (DWORD pos = 0; pos < CAttackPlayer::kNumDressPos; ++pos)
            if (!background || pos == 4 || pos == 5) skins[pos] = old->GetSkinSetID(pos);
        root = *old->GetRootMatrix();
        hair = old->GetHairID();
        face = old->GetFaceID();
        hideWeapon = old->IsHideWeapon();
        hideShield = old->IsHideShield();
        attack = old->GetAttackIndex();
        speed = old->GetPlaySpeed();
        mode = old->GetPlayMode();
        target = old->GetTargetCRID();
        if (client)
        {
            shadow = old->GetCurShadowColor();
            alpha = old->GetCurShadowColorAlpha();
            dest = old->GetDestShadow();
        }
    }

    CRideLoadMng& loads = GetClientRideLoadMng();
    loads.m_dwLastCRID = GetCRID();
    SetAttrib(attrib);
    if (CRideLoadInfo* left = loads.FindLoadInfo(GetCRID()))
    {
        // What the new actor did not take goes back through the worker.
        ReleaseRidePlayersOnWorker(left->m_pAttackPlayer, left->m_pRideAttackPlayer);
        left->m_pAttackPlayer = nullptr;
        left->m_pRideAttackPlayer = nullptr;
    }
    loads.RemoveLoadInfo(GetCRID());

    CAttackPlayer* player = GetAttackPlayer();
    if (!player || !old) return 0;
    player->SetHideWeapon(hideWeapon);
    player->SetHideShield(hideShield);
    player->SetHairID(hair);
    player->SetFaceID(face);
    if (client)
    {
        player->SetCurShadowColor(shadow);
        player->SetCurShadowColorAlpha(alpha);
        player->SetDestShadow(dest);
    }
    for (DWORD pos = 0; pos < CAttackPlayer::kNumDressPos; ++pos)
        if (skins[pos] != kNoRideID) player->SetSkinSetID(pos, skins[pos], background ? 1 : 0);
    player->SetRootMatrix(&root);
    if (attack != kNoRideID) player->Play(attack, speed, mode, 0.0f, target);
    return 0;
}

void CSoldier::SetRideState(int state, int withAction)
{
    if (IsRideClient() && IsMultiThreadLoad())
    {
        SetRideStateInMultiThread(state, withAction);
        return;
    }
    if (state == m_nRideState) return;
    m_nRideState = state;
    const bool client = IsRideClient();
    const bool canAct = withAction && IsLiving() && !IsDeathLogic();
    if (canAct) StartIdle();
    TellRideStateToPlayerData(state);

    if (state)
    {
        if (m_dwRideExcelID == kNoRideID) return;
        if (m_dwKeptActorID == kNoRideID) m_dwKeptActorID = GetSafeAttrib()->m_dwID;
        if (state == 1 && client)
        {
            DeleteRideAttackPlayer();
            int figure = -1;
            if (!RideProfessionCell(kRideFigureOffset, &figure) || figure == -1) return;
            if (FAILED(CreateRideAttackPlayer(static_cast<DWORD>(figure), Vantor_GetDevice())))
            {
                OutputError(kRideErrorCode, kRideSource, __LINE__,
                            "CSoldier::SetRideState()：创建乘骑AttackPlayer失败(dwRideActorFigureID = %u)",
                            static_cast<unsigned>(figure));
                return;
            }
            for (int pos = 0; pos < kRideEquipSlots; ++pos)
                if (pos != 2) DressRideEquipment(pos);
        }
        int rider = -1;
        if (!RideProfessionCell(kRideRiderOffset, &rider)) return;
        if (rider != -1) ChangeActor(static_cast<DWORD>(rider));
        if (!IsServer() && canAct) SetBattleUnitState(BUS_MOUNT);
        if (CAttackPlayer* player = GetAttackPlayer())
        {
            auto* attack = const_cast<SAttack*>(player->GetAttack());
            const float from = attack ? attack->CalcDistance() : 0.0f;
            player->Play(player->GetAttackIndex(), 1.0f, ANIPLAY_ONCE_BACKWARD, from, kNoRideID);
            if (client && m_pRideAttackPlayer)
                m_pRideAttackPlayer->Play(player->GetAttackIndex(), player->GetPlaySpeed(), player->GetPlayMode(), 0.0f,
                                          kNoRideID);
        }
        SetEventEndTime(RideAppTime() + gFormulaParaSet.PlayerSitDownTime);
    }
    else
    {
        if (client && canAct)
        {
            SetBattleUnitState(BUS_DISMOUNT);
            // An actor with nothing to play for the dismount would keep its state for good: it gets off at once.
            if (!CanPlaySlot(*this, CalcMeshIndex(BUS_DISMOUNT))) SetBattleUnitState(BUS_IDLE);
        }
        else
        {
            // Without the dismount state to leave, the on-foot actor returns now.
            ChangeActor(m_dwKeptActorID);
            if (client && IsLocalPlayer()) SYS_Message(kDismountSysMsg, 2, 0xFFFF, 0xFFFF, nullptr, 0);
        }
        SetEventEndTime(RideAppTime() + gFormulaParaSet.PlayerSitDownTime);
    }

    if (IsServer())
        SendUpdateCmdToClient(16, 1);
    else
        UpdateBoundBox();
    SyncRideRunFlag();
    if (client && IsInWaterForEffect()) BuildMoveEffectInWater();
}

void CSoldier::FillRiderSkinSets(SLoadAttackPlayerDataTask* task) const
{
    const CAttackPlayer* player = GetAttackPlayer();
    const CSkinSetLoadInfo* pending =
        player ? GetClientSkinSetLoadMng().FindLoadInfo(reinterpret_cast<uintptr_t>(player)) : nullptr;
    for (DWORD pos = 0; pos < SLoadAttackPlayerDataTask::kNumSkinSets; ++pos)
    {
        DWORD id = player ? player->GetSkinSetID(pos) : kNoRideID;
        if (pending && pending->GetSkinSet(static_cast<int>(pos)) != 0xFFFFFFFEu)
            id = pending->GetSkinSet(static_cast<int>(pos));
        task->m_dwSkinSetID[pos] = id;
    }
}

void CSoldier::SetRideStateInMultiThread(int state, int withAction)
{
    CRideLoadMng& loads = GetClientRideLoadMng();
    const DWORD crid = GetCRID();
    CRideLoadInfo* record = loads.FindLoadInfo(crid);
    const bool loaded = record && record->m_nLoadState == 1;
    if (state == m_nRideState && !loaded) return;
    if (state != m_nRideState && record && !loaded) return;  // a load is under way

    const bool client = IsRideClient();
    const bool canAct = withAction && IsLiving() && !IsDeathLogic();
    if (canAct) StartIdle();
    if (!GetAttackPlayer()) return;
    CSceneLoadingWorker* worker = RideWorker();

    if (state)
    {
        if (m_dwRideExcelID == kNoRideID) return;
        if (m_dwKeptActorID == kNoRideID) m_dwKeptActorID = GetSafeAttrib()->m_dwID;
        if (state == 1 && client && !record)
        {
            int rider = -1, figure = -1;
            if (!RideProfessionCell(kRideRiderOffset, &rider) || rider == -1) return;
            if (!RideProfessionCell(kRideFigureOffset, &figure) || figure == -1) return;
            if (!worker) return;
            loads.AddLoadInfo(crid, CRideLoadInfo());
            auto* task = CSceneLoadingWorker::NewTaskOf<SLoadRideAttackPlayerTask>(SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
            task->m_Key = crid;
            task->m_dwActorID = static_cast<DWORD>(rider);
            task->m_dwRideFigureID = static_cast<DWORD>(figure);
            task->m_pDevice = Vantor_GetDevice();
            task->m_dwValue = static_cast<DWORD>(withAction);
            for (int pos = 0; pos < 7; ++pos)
            {
                int skin = -1;
                if (RideCell(kRideSkinColumn + pos, &skin)) task->m_dwRideSkinSetID[pos] = static_cast<DWORD>(skin);
            }
            for (int pos = 0; pos < kRideEquipSlots; ++pos)
            {
                const DWORD skin = RideShapeSkin(m_dwRideEquipmentID[pos], GetProfession());
                if (skin != kNoRideID) task->m_dwRideSkinSetID[pos] = skin;
            }
            FillRiderSkinSets(task);
            worker->PushTask(task, 1);
            return;
        }
        if (state == 1 && client && loaded)
        {
            if (!record->m_pAttackPlayer || !record->m_pRideAttackPlayer)
            {
                OutputError(kRideErrorCode, kRideSource, __LINE__,
                            "CSoldier::SetRideStateInMultiThread() : "
                            "加载的乘骑信息中有一项为NULL(pRideLoadInfo->m_pAttackPlayer = %u, "
                            "pRideLoadInfo->m_pRideAttackPlayer = %u)",
                            record->m_pAttackPlayer ? 1u : 0u, record->m_pRideAttackPlayer ? 1u : 0u);
                ReleaseRidePlayersOnWorker(record->m_pAttackPlayer, record->m_pRideAttackPlayer);
                record->m_pAttackPlayer = nullptr;
                record->m_pRideAttackPlayer = nullptr;
                loads.RemoveLoadInfo(crid);
                m_nRideState = 1;
                TellRideStateToPlayerData(1);
                return;
            }
            int figure = -1;
            RideProfessionCell(kRideFigureOffset, &figure);
            DeleteRideAttackPlayer();
            loads.m_dwLastCRID = crid;
            if (FAILED(CreateRideAttackPlayer(static_cast<DWORD>(figure), Vantor_GetDevice())))
            {
                OutputError(kRideErrorCode, kRideSource, __LINE__,
                            "CSoldier::SetRideState()：创建乘骑AttackPlayer失败(dwRideActorFigureID = %u)",
                            static_cast<unsigned>(figure));
                return;
            }
        }
        m_nRideState = state;
        if (client && IsInWaterForEffect()) BuildMoveEffectInWater();
        TellRideStateToPlayerData(state);
        int rider = -1;
        if (!RideProfessionCell(kRideRiderOffset, &rider)) return;
        if (rider != -1) ChangeActor(static_cast<DWORD>(rider));
        if (!IsServer() && canAct)
        {
            SetBattleUnitState(BUS_MOUNT);
            if (CAttackPlayer* player = GetAttackPlayer())
            {
                auto* attack = const_cast<SAttack*>(player->GetAttack());
                const float from = attack ? attack->CalcDistance() : 0.0f;
                player->Play(player->GetAttackIndex(), 1.0f, ANIPLAY_ONCE_BACKWARD, from, kNoRideID);
            }
        }
        CAttackPlayer* player = GetAttackPlayer();
        if (client && player && m_pRideAttackPlayer)
            m_pRideAttackPlayer->Play(player->GetAttackIndex(), player->GetPlaySpeed(), player->GetPlayMode(), 0.0f,
                                      kNoRideID);
        if (withAction) SetEventEndTime(RideAppTime() + gFormulaParaSet.PlayerSitDownTime);
    }
    else if (IsServer())
    {
        ChangeActor(m_dwKeptActorID);
        m_nRideState = 0;
    }
    else if (!record)
    {
        if (!worker) return;
        loads.AddLoadInfo(crid, CRideLoadInfo());
        auto* task = CSceneLoadingWorker::NewTaskOf<SLoadRideAttackPlayerTask>(SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
        task->m_Key = crid;
        task->m_dwActorID = m_dwKeptActorID;
        task->m_pDevice = Vantor_GetDevice();
        task->m_dwValue = static_cast<DWORD>(withAction);
        FillRiderSkinSets(task);
        worker->PushTask(task, 1);
        return;
    }
    else
    {
        m_nRideState = 0;
        TellRideStateToPlayerData(0);
        if (canAct)
        {
            SetBattleUnitState(BUS_DISMOUNT);
        }
        else
        {
            ChangeActor(m_dwKeptActorID);
            if (IsInWaterForEffect()) BuildMoveEffectInWater();
            loads.RemoveLoadInfo(crid);
            if (IsLocalPlayer()) SYS_Message(kDismountSysMsg, 2, 0xFFFF, 0xFFFF, nullptr, 0);
        }
        SetEventEndTime(RideAppTime() + gFormulaParaSet.PlayerSitDownTime);
    }

    if (IsServer())
        SendUpdateCmdToClient(16, 1);
    else
        UpdateBoundBox();
    SyncRideRunFlag();
    if (m_nBattleUnitState == BUS_MOUNT || m_nBattleUnitState == BUS_DISMOUNT) SetBattleUnitState(BUS_IDLE);
}

void CSoldier::SetBattleUnitState(ENUM_BATTLEUNIT_STATE state)
{
    const bool dismounted = IsRideClient() && m_nBattleUnitState == BUS_DISMOUNT && state != BUS_DISMOUNT;
    if (dismounted)
    {
        ChangeActor(m_dwKeptActorID);
        if (IsLocalPlayer()) SYS_Message(kDismountSysMsg, 2, 0xFFFF, 0xFFFF, nullptr, 0);
    }
    if (m_nBattleUnitState == BUS_DOACTION && m_nCurrentDoActionIndex != 210) m_nCurrentDoActionIndex = -1;
    CHuman::SetBattleUnitState(state);
    if (dismounted)
    {
        ApplyRootMatrx();
        if (IsInWaterForEffect()) BuildMoveEffectInWater();
    }
}

void CSoldier::PlayerRideWalkLogic()
{
    if (!GetRideState() || !m_bPlayerRunning) return;
    const bool moving = IsMoving() != 0;
    if (!moving)
    {
        m_bRideWalk = 0;
        return;
    }
    const float now = RideAppTime();
    if (!m_bRideWalk)
    {
        SetRunState(0);
        m_fRideWalkStartTime = now;
        m_bRideWalk = 1;
        SetRunning(0);
        return;
    }
    if (now - m_fRideWalkStartTime > kRideWalkTime)
    {
        if (IsWalking() && !IsTired())
        {
            SetRunState(1);
            SetRunning(1);
        }
        else if (IsRunning() && IsTired())
        {
            SetRunState(0);
            SetRunning(0);
        }
    }
    else if (IsRunning())
    {
        SetRunState(0);
        SetRunning(0);
    }
}

float CSoldier::CalcRidePitch(const D3DXVECTOR3& front, const D3DXVECTOR3& rear)
{
    const float dx = front.x - rear.x;
    const float dz = front.z - rear.z;
    const float flat = std::sqrt(dx * dx + dz * dz);
    const float pitch = -std::atan2(front.y - rear.y, flat);
    return std::fabs(pitch) > kRidePitchLimit ? 0.0f : pitch;
}

void CSoldier::StepRidePitch(float pitch, float elapsed)
{
    if (std::fabs(pitch - m_fPitchTarget) > 0.0001f)
    {
        m_fPitchTarget = pitch;
        m_fPitchProgress = 0.0f;
    }
    if (m_fPitchProgress >= 1.0f) return;
    m_fPitchProgress += elapsed * m_fPitchSpeed;
    if (m_fPitchProgress >= 1.0f)
    {
        m_fPitchProgress = 1.0f;
        m_fPitchCurrent = m_fPitchTarget;
        return;
    }
    m_fPitchCurrent += m_fPitchProgress * (m_fPitchTarget - m_fPitchCurrent);
}

void CSoldier::ApplyRootMatrx()
{
    CGameMap* map = GetGameMap();
    const bool skeletal = m_pAniType && GetCurrentAniType() == static_cast<ENUM_ANI_TYPE>(1);
    if (!GetRideState() || IsDeathLogic() || !skeletal || !map)
    {
        CHuman::ApplyRootMatrx();
        return;
    }
    D3DXMATRIX turn, scale, place, root;
    D3DXMatrixRotationY(&turn, NormalizeAngle(GetDir()));
    const float s = GetRealScaling();
    D3DXMatrixScaling(&scale, s, s, s);
    D3DXMatrixTranslation(&place, GetPos()->x, GetPos()->y, GetPos()->z);
    D3DXMatrixMultiply(&root, &turn, &scale);
    D3DXMatrixMultiply(&root, &root, &place);

    const Vantor::CSkeletonAni* ani = GetSkeletonAni();
    const Vantor::CSkeleton* skeleton = ani ? ani->GetSkeleton() : nullptr;
    const SBoundBox* box = skeleton ? skeleton->GetCurBoundBox() : nullptr;
    if (!IsUsableRideBox(box))
    {
        CHuman::ApplyRootMatrx();
        return;
    }
    const float cx = 0.5f * (box->vMin.x + box->vMax.x);
    const float depth = box->vMax.z - box->vMin.z;
    D3DXVECTOR3 front(cx, box->vMin.y, box->vMax.z - 0.24f * depth);
    D3DXVECTOR3 rear(cx, box->vMin.y, box->vMin.z + 0.12f * depth);
    D3DXVec3TransformCoord(&front, &front, &root);
    D3DXVec3TransformCoord(&rear, &rear, &root);
    front.y = map->GetAltitude(front.x, front.z, 6);
    rear.y = map->GetAltitude(rear.x, rear.z, 6);
    const float pitch = CalcRidePitch(front, rear);
    StepRidePitch(pitch, GetClockDisplayElapsedTime());

    float x = IsWalking() ? pitch : m_fPitchCurrent;
    if (m_nBattleUnitState == BUS_MOUNT || m_nBattleUnitState == BUS_DISMOUNT)
        x = GetXDir();
    else
        SetXDir(x, 0);
    D3DXMATRIX tilt;
    D3DXMatrixRotationX(&tilt, x);
    D3DXMatrixMultiply(&root, &tilt, &turn);
    D3DXMatrixMultiply(&root, &root, &scale);
    D3DXMatrixMultiply(&m_matRoot, &root, &place);
    UpdateBoundBox();
    UpdateHitBox();
}

void CSoldier::MountFollowsRider()
{
    const CAttackPlayer* rider = GetAttackPlayer();
    if (!GetRideState() || !rider || !m_pRideAttackPlayer) return;
    m_pRideAttackPlayer->Play(rider->GetAttackIndex(), rider->GetPlaySpeed(), rider->GetPlayMode(), 0.0f, kNoRideID);
    m_pRideAttackPlayer->GetFrameDisplacementToOrg(rider);
}

void CSoldier::OnAfterChangeFrame(DWORD oldFrame, DWORD newFrame)
{
    const CAttackPlayer* rider = GetAttackPlayer();
    if (GetRideState() && rider && m_pRideAttackPlayer)
    {
        if (m_pRideAttackPlayer->GetAttackIndex() != rider->GetAttackIndex())
            m_pRideAttackPlayer->Play(rider->GetAttackIndex(), rider->GetPlaySpeed(), rider->GetPlayMode(), 0.0f,
                                      kNoRideID);
        m_pRideAttackPlayer->SetCurrentFrame(newFrame, 0);
    }
    CHuman::OnAfterChangeFrame(oldFrame, newFrame);
}

HRESULT CSoldier::PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE mode, float speed, float from)
{
    const HRESULT hr = CHuman::PlayAni(slot, mode, speed, from);
    MountFollowsRider();
    return hr;
}

void CSoldier::OnPlaySkillAttack(DWORD attackID, float speed, int mode, float from, DWORD target)
{
    CHuman::OnPlaySkillAttack(attackID, speed, mode, from, target);
    MountFollowsRider();
}

void CSoldier::UpdateBoundBox()
{
    CHuman::UpdateBoundBox();
    if (!GetRideState() || !m_pRideAttackPlayer) return;
    const Vantor::CSkeletonAni* ani = m_pRideAttackPlayer->GetSkeletonAni();
    const Vantor::CSkeleton* skeleton = ani ? ani->GetSkeleton() : nullptr;
    const SBoundBox* box = skeleton ? skeleton->GetCurBoundBox() : nullptr;
    if (!box) return;
    const float v[6] = {box->vMin.x, box->vMin.y, box->vMin.z, box->vMax.x, box->vMax.y, box->vMax.z};
    for (float c : v)
        if (!(std::fabs(c) < kRideBoxLimit)) return;
    if (box->vMax.x < box->vMin.x || box->vMax.y < box->vMin.y || box->vMax.z < box->vMin.z) return;
    D3DXVECTOR3 low, high;
    D3DXVec3TransformCoord(&low, &box->vMin, &m_matRoot);
    D3DXVec3TransformCoord(&high, &box->vMax, &m_matRoot);
    m_BoundBox.AddPoint(low);
    m_BoundBox.AddPoint(high);
}

void CSoldier::OnMeshAniStoped()
{
    if (m_nBattleUnitState == BUS_MOUNT)
        if (CAttackPlayer* player = GetAttackPlayer()) player->SetPlayMode(ANIPLAY_ONCE);
    CHuman::OnMeshAniStoped();
}
