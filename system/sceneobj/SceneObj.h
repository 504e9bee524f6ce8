#pragma once
// CSceneObj: the base of every object that stands in a scene. It keeps the common state
// (position, direction, root matrix, bound box, scene and map-block membership, flags, the
// link to the rules object, the client's attribute record, mesh and effect pointers) and
// gives every virtual operation a base behaviour; the game-object library derives its
// classes from it. One class serves both run modes: IsServer tells them apart.

#include <cstdint>
#include <vector>

#include "brelix/Chain.h"
#include "d3d8/D3DXMath.h"
#include "kelmor/TaggedAllocator.h"
#include "system/actor/ActorAttrib.h"
#include "system/command/CommandReceiver.h"
#include "system/command/NetUpdateRecords.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/PointerMBInfo.h"
#include "system/sceneobj/SceneObjRecords.h"
#include "vantor/Bounds.h"
#include "vantor/MeshAni.h"
#include "win32/types.h"

class CAttackPlayer;
class CString;
class IVirtualFile;
enum ENUM_CODE_WORKMODE : int32_t;
class CKVObject;
class CMeshAni;
class CMeshAniData;
class CObjShadow;
class CScene;
class CSceneZone;
class CShaderLight;
class CTressEffectPlayer;
class IDirect3DDevice8;
struct SBoundSphere;
struct SGraphicEffect;
struct SMapUnitEx;
struct SPedestal;
struct SSceneObjDiffuseInfo;
struct SSearchUnitPara;
struct SVirtualPhantomParam;
namespace Vantor
{
class CSkeletonAni;
}

// How a unit dies; the base uses 0 when a dying state runs out and 3 when an object is
// removed or killed.
enum ENUM_UNITDEATHMODE : int32_t
{
    UNITDEATHMODE_NORMAL = 0,  // the body plays its death
    UNITDEATHMODE_BROKEN = 1,  // an object with a breaking animation
    UNITDEATHMODE_BURNT = 2,   // a burning object or a struck-down battle unit
    UNITDEATHMODE_REMOVE = 3,  // gone at once, no body
};

// GetSex: professions 0 and 2 are female.
enum ENUM_SEX : int32_t
{
    SEX_MALE = 0,
    SEX_FEMALE = 1,
};

using CNotifyPlayerList =
    std::vector<SNotifyPlayer, kelmor::TaggedAllocator<SNotifyPlayer, "__ALLOC__SCENE_OBJ__H__NOTIFY_PLAYER_LIST__">>;

// Set while a game server shuts down: dying objects then skip the dead-object list.
extern int gbQuitGameServer;
// Set while the editor exports a map without lighting data: no diffuse records are saved.
extern int gbMapEditorExportSmp;

class CSceneObj : public CCommandReceiver, public CHAINITEM
{
public:
    static constexpr int kChangedPropSlots = 177;
    static constexpr int kAddedCmdSlots = 20;
    static constexpr int kUpdateMsgSize = 940;

    CSceneObj();
    ~CSceneObj() override;
    CSceneObj(const CSceneObj&) = delete;
    CSceneObj& operator=(const CSceneObj&) = delete;

    static int GetAllNumSceneObjs() { return m_nAllNumSceneObjs; }
    static bool IsServer();

    // --- the command receiver's operations
    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;

    // --- placement, bounds and the object's own logic
    virtual int GetCRType() const;
    virtual void OnAfterChangeExcelID() {}
    virtual WORD GetNumFaces() const { return m_wNumFaces; }
    virtual WORD GetNumTextures() const { return m_wNumTextures; }
    virtual const SBoundSphere* GetBoundSphere() const;
    virtual float GetCanBeHitRadius() const { return 0.0f; }
    virtual int DecideIsVisible();
    virtual void ApplyRootMatrx();
    virtual const SBoundBox* GetBoundBox() const { return &m_BoundBox; }
    virtual float GetAverageHeight() const { return m_fAverageHeight; }
    virtual void SetAverageHeight(float h) { m_fAverageHeight = h; }
    virtual float GetHeight() const;
    virtual const D3DXVECTOR3* GetCenterPos() const;
    virtual const D3DXVECTOR3* GetTopPos() const;
    virtual const D3DXVECTOR3* GetBottomPos() const { return &m_vPos; }
    virtual void SetPos(const D3DXVECTOR3* pos, int bApply);
    virtual void SetPos(float x, float z, int bApply);
    virtual void SetPos(float x, float y, float z, int bApply);
    virtual int ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int, int, int, int, int, int bApply);
    virtual void OnChangePosition(const D3DXVECTOR3*, const D3DXVECTOR3*) {}
    virtual void OnBeforeChangePosition() {}
    virtual void OnAfterChangePosition() {}
    virtual void OnPositionChanged(int, int) {}
    virtual void SetDir(float dir, int bApply);
    virtual CSceneZone* GetSceneZone() { return nullptr; }
    virtual int SetWinkSkillPos(CSceneObj*) { return 1; }
    virtual const char16_t* GetShowName();
    virtual const char16_t* GetTooltips();
    virtual const D3DXMATRIX* GetRootMatrix() const { return &m_matRoot; }
    virtual void SetRootMatrix(const D3DXMATRIX* m);
    virtual HRESULT Init(SSceneObjInit* init);
    virtual void Destroy();
    virtual int SaveAttribs(const char*) { return 0; }
    virtual int LoadAttribs(const char*) { return 0; }
    virtual void TemperatureLogic() {}
    virtual void BurningLogic() {}
    virtual HRESULT LogicFrame() { return 0; }
    virtual HRESULT NetFrame() { return 0; }
    virtual HRESULT ServerLogic();
    virtual HRESULT ClientLogic();
    virtual int IsInDeadLogic() const { return 0; }
    virtual void Burn(float) {}
    virtual void Extinguish(float) {}
    // Client: the shadow and the shader light context; server: the notify list.
    virtual void OnAttachToScene();
    virtual void OnDetachFromScene();
    virtual void OnBeFound(const SSearchUnitPara*) {}
    virtual HRESULT PutToMap(CGameMap* map, ECurrentState state);
    virtual HRESULT OutFromMap(CGameMap* map);
    virtual float GetRelativeAltitude(float, float, DWORD) { return 0.0f; }

    // --- hit and bound tests
    virtual void UpdateHitBox() {}
    virtual DWORD GetHitBoxList(const SBoundBox*& out) const;
    virtual int IsHitMe(const SBoundSphere&) const { return 0; }
    virtual int IsHitMe(const VANTORSEGMENT&) const { return 0; }
    virtual int IsHitMe(const SBoundBox&) const { return 0; }
    virtual int IsHitMe(const D3DXVECTOR3&) const { return 0; }
    virtual int IsCanBePushed_Move(const CSceneObj* pusher) const;
    virtual int IsCanBePushed_BeatBack(const CSceneObj* pusher) const;
    virtual int IsCanBePushed_Attack(const CSceneObj* pusher) const;
    virtual void UpdateBoundBox();
    virtual int IsCanWalkOn() const { return 0; }
    virtual int IsBoundFast(const VantorQuadRangle2D*) const { return 0; }
    virtual int IsBoundFast(const VANTORLINE*) const { return 0; }
    virtual int IsHardBound(const VantorQuadRangle2D*) const { return 0; }
    virtual int IsHardBound(const VANTORLINE*) const { return 0; }
    virtual int IsBound(const VantorQuadRangle2D*) const { return 0; }
    virtual int IsBound(const VANTORLINE*) const { return 0; }
    virtual int GetPickedPoint(D3DXVECTOR3*, const VANTORSEGMENT*) const { return 0; }
    virtual void* GetBTLeaf() const { return nullptr; }
    virtual void SetBTLeaf(void*) {}
    // The object's leaf leaves the map's bound tree (nothing without a leaf).
    virtual void DetachFromBoundTree();
    // Inserts the object from the root of its map's bound tree: S_OK, E_FAIL without a map,
    // tree or room, 1 for an object that keeps no leaf (it is not left in the tree).
    virtual int AttachToBoundTree();

    // --- death and combat
    virtual HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames);
    virtual HRESULT CreateBody(ENUM_UNITDEATHMODE) { return 0; }
    // Fades the object out, then removes it; an invisible object is removed at once.
    virtual HRESULT FadeOut();
    virtual void DieAfter(uint8_t deadLogicFrames) { m_byDeadLogicFrames = deadLogicFrames; }
    virtual int IsCanBeAttacked() const;
    virtual int IsCanBeOccupied() const;
    virtual D3DXVECTOR3 GetFirePos() const { return D3DXVECTOR3(0.0f, 0.0f, 0.0f); }
    // (attack point out, stand point out, attacker, range, b, from far, _).
    virtual HRESULT FindCanAttackMePos(D3DXVECTOR3*, D3DXVECTOR3*, CSceneObj*, float, float, int, int)
    {
        return E_FAIL;
    }
    // (attack point out, stand point, attacker, range, _): 0 when the attacker reaches.
    virtual int CheckCanAttackMePos(D3DXVECTOR3*, const D3DXVECTOR3*, CSceneObj*, float, float) { return 1; }
    // 1 beyond maxRange, -1 inside minRange, else 0 (ground distance).
    virtual int CheckCanAttackTargetPos(float x, float z, float maxRange, float minRange) const;
    virtual void OnBeHit(DWORD, DWORD, DWORD, DWORD) {}
    virtual int TestHit(const SBoundColumn* column) const;
    // 2 enemy, 1 friend, else 0.
    virtual int GetRelation(const CSceneObj* other, int) const;
    virtual int IsEnemy(const CSceneObj* other) const { return other != this ? 1 : 0; }
    virtual int IsFriend(const CSceneObj* other) const { return other == this ? 1 : 0; }
    virtual int IsComradeInArms(const CSceneObj* other) const { return other == this ? 1 : 0; }
    // The device-restored and device-lost notices, passed to the shadow.
    virtual HRESULT RestorePrivateDevData();
    virtual HRESULT InvalidatePrivateDevData();
    virtual int IsCanAnchorTo(int, int, int) { return 0; }
    virtual int IsCanBerthTo(int, int, int, int*, int*, int*, int*) { return 0; }

    // --- attributes: the rules object (server) or the attribute record (client)
    virtual DWORD GetLevel() const;
    virtual int GetProfession() const;
    virtual int GetCountry() const;
    // The character's id across servers; a plain scene object has none (0xFFFFFFFF).
    virtual DWORD GetGlobalID() const { return 0xFFFFFFFFu; }
    virtual DWORD GetNameID() const;
    virtual const char16_t* GetNameText() const;
    virtual DWORD GetPortraitID() const;
    virtual DWORD GetAge() const;
    virtual float GetMaxHP() const;
    virtual float GetMaxHP0() const;
    virtual float GetHP() const;
    virtual float GetMana() const;
    virtual float GetMaxMana() const;
    virtual float GetMaxMana0() const;
    virtual int IsSkillInnerStateEnable(int state) const;
    virtual int IsSkillExteriorStateEnable(int state) const;
    virtual int GetPKType() const { return 0; }
    virtual void SetLevel(DWORD v);
    virtual void SetProfession(int v);
    virtual void SetCountry(int v);
    virtual void SetNameID(DWORD v);
    virtual void SetPortraitID(DWORD v);
    virtual void SetAge(DWORD v);
    virtual void SetMaxHP(float v);
    virtual void SetMaxHP0(float v);
    virtual void SetHP(float v);
    virtual void SetMana(float v);
    virtual void SetMaxMana(float v);
    virtual void SetMaxMana0(float v);
    virtual void SetSkillInnerStateFlags(uint64_t a, uint64_t b, uint64_t c, uint64_t d);
    virtual void SetSkillExteriorStateFlags(uint64_t a, uint64_t b, uint64_t c, uint64_t d);
    virtual ENUM_SEX GetSex() const;
    virtual int IsYoung() const;
    virtual float GetHPRef() const;
    virtual float GetManaRef() const;
    virtual void ModifyHP(float) {}
    virtual void SetHPByRef(float) {}
    virtual int IsCanBeSelected() const;
    virtual void SetHighLight(int on) { SetFlagBit(0, 4, on); }
    virtual void SetStopLogic(int on) { SetFlagBit(0, 3, on); }
    virtual void BeforeDisplayFrame() { m_byFlags[2] &= 0xF0; }

    // --- network state
    virtual void InitChangePropArray();
    virtual int FillPropValue(SNetUpdatePropInfo* info);
    virtual int ReceivePropValue(const SNetUpdatePropHeader* header);
    virtual HRESULT SetActived(int bActive);
    virtual void OnKvObjectAttached();
    virtual void OnKvObjectDetached() {}
    virtual void SetKVObject(CKVObject* object);
    virtual SPedestal* GetPedestal() { return nullptr; }
    virtual int GetMoveMode() const { return 1; }
    virtual int GetGameSide() const { return 0; }
    virtual void InitAddedCommandArray();
    virtual int FillAddedCmd(SObjUpdateCmdInfo* info);
    virtual HRESULT SendUpdateCmdToClient(WORD cmdID, int bIncludeSelf);
    virtual HRESULT SendCurrentUpdateCmdToClient(int bIncludeSelf);
    virtual HRESULT ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size);
    virtual HRESULT ClientReceiveUpdateCmd(WORD, const void*, WORD) { return 0; }
    virtual int GetCharacterID() const { return -1; }
    virtual int GetInitData(void*, DWORD*) { return 0; }
    virtual int SetInitData(const void*, DWORD) { return 0; }
    virtual void OnNewObjAttrib();
    virtual void OnDeleteObjAttrib();
    virtual SSceneObjAttrib* GetObjAttrib() const { return m_pObjAttrib; }
    virtual void OnLevelUp() {}
    virtual void SetLastServerPos(float, float, float) {}
    virtual int InsertTressEffect(DWORD, float, float) { return 0; }

    // --- sounds, radii and observers
    virtual int GetArmorSoundType() const;
    virtual int GetWeaponSoundType() const;
    virtual int GetShieldSoundType() const { return -1; }
    virtual DWORD GetAttackSoundID() const;
    virtual DWORD GetRelativeClientSceneID() const { return 0xFFFFFFFFu; }
    virtual void SetRelativeClientSceneID(DWORD) {}
    virtual float GetSoftRadius() const { return 0.0f; }
    virtual float GetSoftRadiusSq() const { return 0.0f; }
    virtual float GetHardRadius() const { return 0.0f; }
    virtual float GetHardRadiusSq() const { return 0.0f; }
    virtual void CleanUpNotifyPlayerList() {}
    virtual void UpdateNotifyPlayerList() {}
    virtual CNotifyPlayerList* GetNotifyPlayerList() { return nullptr; }
    virtual int IsHavePlayerToNotify() const { return 0; }
    virtual HRESULT AddNotifyPlayer(DWORD) { return E_FAIL; }
    virtual void SetPlayerEnterSceneInfo(int, float, float) {}
    virtual int IsProtectedState() const { return 0; }
    virtual void OnChangeAttrib() {}

    // --- meshes and animation
    virtual int IsCanBeHighLighted(int) const;
    virtual int GetDefaultAniPlayMode() const;
    virtual DWORD GetActionID(int index) const;
    virtual uint8_t GetNumMeshs() const;
    virtual HRESULT UpdateObjDiffusesInfo(int) { return E_FAIL; }
    // Writes the baked colours into the meshes' cloned containers, day and night blended by
    // the factor (0 night, 1 day); S_FALSE without shadows. A lighting mode below 2 drops the
    // records.
    virtual HRESULT UpdateObjDiffusesInfoEx(float factor);
    virtual HRESULT QueryMeshs();
    virtual void ReleaseMeshs(uint8_t count);
    virtual HRESULT UpdateMeshAni(uint8_t slot);
    // Texture stage 0 modulates twice as bright while on.
    virtual void SetHighLightRenderState(int on);
    virtual DWORD GetIndicateColor() const { return 0xFFFFFFFFu; }
    virtual void ApplyRealScaling(float scaling, int bApply);
    virtual CMeshAniData* GetCurrentMesh(ENUM_UNIT_MESHTYPE type, int bSetContainer);
    virtual CMeshAni* GetCurrentAni() const;
    virtual const D3DXMATRIX* GetSingPlace(int) const;
    virtual DWORD GetEquipmentShapeID(int) const { return 0xFFFFFFFFu; }
    virtual void EnableSkinSet() {}
    virtual HRESULT PlayAni(uint8_t slot, ENUM_ANIPLAY_MODE mode, float speed, float);
    virtual HRESULT FrameMove();
    virtual HRESULT FrameMoveForUI();
    virtual void OnMeshAniStoped() {}
    virtual void OnAfterChangeFrame(DWORD oldFrame, DWORD newFrame);

    // --- rendering
    virtual int OnRenderHighLightFlag() { return 0; }
    // The current mesh with the given matrix; the flag is passed on.
    virtual HRESULT RenderRough(const D3DXMATRIX* matrix, int flag);
    // The opaque pass: a fading or see-through object is left to the effect pass.
    virtual HRESULT Render(IDirect3DDevice8* device);
    // Everything of the object in one call.
    virtual HRESULT RenderWhole(IDirect3DDevice8* device);
    // The hit boxes through the draw tools; E_FAIL without them.
    virtual HRESULT RenderBoundBox(IDirect3DDevice8* device, DWORD colour);
    // The selection circle, its radius by object type.
    virtual HRESULT RenderCircle(IDirect3DDevice8* device);
    // A square of side 2r under the object with the circle texture.
    virtual HRESULT RenderSigleCircle(IDirect3DDevice8* device, float r, DWORD colour);
    // Fades, see-through objects and effect meshes; S_FALSE without a scene.
    virtual HRESULT RenderEffect(IDirect3DDevice8* device);
    virtual HRESULT RenderTressEffect(IDirect3DDevice8* device);
    virtual HRESULT RenderBindTressEffect(IDirect3DDevice8* device);
    virtual HRESULT RenderForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix, int bForceColor);
    virtual HRESULT RenderTressEffectForUI(IDirect3DDevice8* device, const D3DXMATRIX* matrix);
    // Replaces the shadow by the one the shadow level and the type call for.
    virtual HRESULT CreateShadow(IDirect3DDevice8* device);
    virtual HRESULT DeleteShadow();
    // The shadow's passes, for an object that stands on the map.
    virtual HRESULT UpdateShadow(IDirect3DDevice8* device, int flag);
    virtual HRESULT RenderShadow(IDirect3DDevice8* device);
    CObjShadow* GetShadow() const { return m_pShadow; }

    // --- last
    virtual HRESULT PlayMovingSound() { return E_FAIL; }
    virtual HRESULT CreateTressEffect(const SGraphicEffect*, float, float) { return E_FAIL; }
    virtual HRESULT CreateVirtualPhantom(const CAttackPlayer*, const SVirtualPhantomParam*, float, float)
    {
        return E_FAIL;
    }
    virtual CAttackPlayer* GetRideAttackPlayer() const { return nullptr; }
    virtual void SetRideState(int, int) {}
    virtual float GetHeaderNameHeight() const;
    virtual void UpdateUseWeaponState() {}
    virtual void SetUseWeaponState(int) {}
    virtual int GetUseWeaponState() const { return 0; }
    virtual int DealScriptCmd(DWORD, const void*, DWORD) { return 0; }
    virtual DWORD GetScriptID() const { return 0xFFFFFFFFu; }
    virtual void SetScriptID(DWORD) {}

    // --- object-type classes (bounds inclusive)
    int16_t GetObjType() const { return m_nObjType; }
    int IsValid() const { return In(0, 5999); }
    int IsGridObj() const { return In(0, 999); }
    int IsMartialBuilding() const { return In(100, 399); }
    int IsMachineBuilding() const { return In(200, 299); }
    int IsColumnObj() const { return In(1000, 1999); }
    int IsGroundObj() const { return In(0, 1999); }
    int IsStaticObj() const { return In(1000, 1099); }
    int IsDynamicObj() const { return In(1100, 1999); }
    int IsBattleUnit() const { return In(1100, 1399); }
    int IsMonster() const { return In(1100, 1149); }
    int IsSummon() const { return In(1101, 1101); }
    int IsHuman() const { return In(1150, 1199); }
    int IsHero() const { return In(1151, 1151); }
    int IsFuncNPC() const { return In(1152, 1152); }
    int IsGhostNPC() const { return In(1153, 1153); }
    int IsItemBox() const { return In(1158, 1158); }
    int IsTank() const { return In(1200, 1200); }
    int IsMachineVehicle() const { return In(1299, 1399); }
    int IsMachine() const { return In(200, 299) || In(1299, 1399) ? 1 : 0; }
    int IsGhostObj() const { return In(2000, 2999); }
    int IsSurfaceObj() const { return In(2000, 2099); }
    int IsItemObj() const { return In(2012, 2012); }
    int IsAirObj() const { return In(2100, 2399); }
    int IsSkillBullet() const { return In(2103, 2103); }
    int IsUseMultiMapBlock() const;
    int IsMineNPC() const { return GetProfession() == 3 && !IsPlayerObj() ? 1 : 0; }
    int IsUndead() const { return GetMaxHP() <= 0.0f ? 1 : 0; }
    int IsCombatant() const { return 1; }
    int IsShooter() const { return 1; }

    // --- flags
    int IsUnHurtable() const { return FlagBit(0, 0); }
    void SetUnHurtable(int on) { SetFlagBit(0, 0, on); }
    int IsBurning() const { return FlagBit(0, 1); }
    void SetBurning(int on) { SetFlagBit(0, 1, on); }
    int IsDead() const { return FlagBit(0, 2); }
    int IsLiving() const { return !IsDead(); }
    void SetLiving(int on) { SetFlagBit(0, 2, !on); }
    int IsStopLogic() const { return FlagBit(0, 3); }
    int IsHighLight() const { return FlagBit(0, 4); }
    int IsNeedUpdateFog() const { return FlagBit(0, 5); }
    void SetNeedUpdateFog(int on) { SetFlagBit(0, 5, on); }
    int IsNeedUpdateShadow() const { return FlagBit(0, 6); }
    void SetNeedUpdateShadow(int on) { SetFlagBit(0, 6, on); }
    int IsDynamicCreated() const { return FlagBit(0, 7); }
    void SetDynamicCreated(int on) { SetFlagBit(0, 7, on); }
    int IsBuilt() const { return FlagBit(1, 0); }
    void SetBuilt(int on) { SetFlagBit(1, 0, on); }
    int IsNewEnter() const { return FlagBit(1, 1); }
    void SetNewEnter(int on) { SetFlagBit(1, 1, on); }
    int IsActived() const { return FlagBit(1, 2); }
    int IsNeedUpdate() const { return FlagBit(1, 3); }
    void SetNeedUpdate(int on) { SetFlagBit(1, 3, on); }
    int IsBarelyCreated() const { return FlagBit(1, 4); }
    void SetBarelyCreated(int on) { SetFlagBit(1, 4, on); }
    int IsPlayAni() const { return FlagBit(1, 5); }
    void SetPlayAni(int on) { SetFlagBit(1, 5, on); }
    int IsPlayerObj() const { return FlagBit(1, 7); }
    int IsFrameMoved() const { return FlagBit(2, 0); }
    void SetFrameMoved(int on) { SetFlagBit(2, 0, on); }
    int IsRendered() const { return FlagBit(2, 1); }
    void SetRendered(int on) { SetFlagBit(2, 1, on); }
    int IsRenderedEffect() const { return FlagBit(2, 2); }
    void SetRenderedEffect(int on) { SetFlagBit(2, 2, on); }
    int IsRenderedTressEffect() const { return FlagBit(2, 3); }
    void SetRenderedTressEffect(int on) { SetFlagBit(2, 3, on); }
    int IsVisibled() const { return FlagBit(2, 4); }
    void SetVisibled(int on) { SetFlagBit(2, 4, on); }
    int IsAlphaRender() const { return FlagBit(2, 6); }
    void SetAlphaRender(int on) { SetFlagBit(2, 6, on); }
    int IsDyingState() const { return FlagBit(2, 7); }
    int IsMultiThreadLoad() const { return FlagBit(3, 0); }
    void SetMultiThreadLoad(int on) { SetFlagBit(3, 0, on); }
    int IsRealRendered() const { return FlagBit(3, 1) && FlagBit(2, 4) ? 1 : 0; }
    void SetRealRendered(int on) { SetFlagBit(3, 1, on); }

    // --- plain fields
    DWORD GetMemSizeUsage() const { return m_dwMemSizeUsage; }
    void SetMemSizeUsage(DWORD n) { m_dwMemSizeUsage = n; }
    DWORD GetExcelID() const { return m_dwExcelID; }
    // Stores the id; a real change with bNotify set calls OnAfterChangeExcelID.
    void SetExcelID(DWORD id, int bNotify);
    CScene* GetScene() const { return m_pScene; }
    // Also takes the scene's game map (null without a scene).
    void SetScene(CScene* scene);
    CGameMap* GetGameMap() const { return m_pGameMap; }
    DWORD GetSceneID() const;
    DWORD GetFuBenSceneID() const;
    float GetDir() const { return m_fDir; }
    void Rotate(float delta) { SetDir(m_fDir + delta, 1); }
    SMapUnitEx* GetCurrentMU() const { return m_pCurrentMU; }
    void SetCurrentMU(SMapUnitEx* mu) { m_pCurrentMU = mu; }
    CPointerMBInfo<CSceneObj>& GetMBInfo() { return m_MBInfo; }
    DWORD GetMBID() const { return m_MBInfo.GetMBID(0); }
    const D3DXVECTOR3* GetPos() const { return &m_vPos; }
    const D3DXVECTOR3* GetPosSolid() const { return &m_vPos; }
    void SetNumFaces(WORD n) { m_wNumFaces = n; }
    void SetNumTextures(WORD n) { m_wNumTextures = n; }
    uint8_t GetAlphaRenderValue() const { return m_byAlphaRenderValue; }
    void SetAlphaRenderValue(uint8_t v) { m_byAlphaRenderValue = v; }
    int IsUnderAttackedTime() const { return m_dwAttackerID != 0xFFFFFFFFu ? 1 : 0; }
    void CleanupUnderAttackedTime()
    {
        m_fUnderAttackTime = -1.0f;
        m_dwAttackerID = 0xFFFFFFFFu;
    }
    int GetGroupID() const { return m_nGroupID; }
    void SetGroupID(int id) { m_nGroupID = id; }
    int GetKVObjectID() const { return m_nKVObjectID; }
    // The rules object of the id; null when the id is negative, outside the list, its slot is
    // empty or holds an object of another id.
    CKVObject* GetKVObject() const;
    WORD GetCurrentUpdateCmdID() const { return static_cast<WORD>(m_dwCurrentUpdateCmdID); }
    void SetCurrentUpdateCmdID(WORD id) { m_dwCurrentUpdateCmdID = id; }
    int IncMBRef() { return ++m_nMBRef; }
    int DecMBRef() { return --m_nMBRef; }
    void ResetMBRef() { m_nMBRef = 0; }
    int GetMBRef() const { return m_nMBRef; }
    CShaderLight* GetShaderLightCntx() const { return m_pShaderLightCntx; }
    // Makes the context on first use (the attack player shares it) and has the client scene
    // choose the lights around the object; E_FAIL without a scene (S_OK on a server).
    HRESULT UpdateShaderLightCntx();
    // Binds the actor description (not owned).
    HRESULT SetAttrib(SActorAttrib* attrib);
    SActorAttrib* GetAttrib() const { return m_pAttrib; }
    // The description, or the actor library's default one.
    const SActorAttrib* GetSafeAttrib() const;
    DWORD GetActorID() const;
    DWORD GetFaceID() const { return m_byFaceID; }
    DWORD GetHairID() const { return m_byHairID; }
    uint8_t GetCurrentMeshIndex() const { return m_byCurrentMeshIndex; }
    float GetScalingRef() const { return m_fScalingRef; }
    // Keeps the rules scale and takes the new reference.
    void SetScalingRef(float ref);
    float GetRealScaling() const { return m_fRealScaling; }
    void SetKvScaling(float scaling);
    CMeshAni* GetMeshAni(int i) const;
    CTressEffectPlayer* GetTressEffectPlayer(int i) const;
    CTressEffectPlayer* GetCurrentTressEffectPlayer() const { return GetTressEffectPlayer(m_byCurrentMeshIndex); }
    int IsHaveMeshAni() const { return m_ppMeshAni ? 1 : 0; }
    ENUM_ANI_TYPE GetAniType(int i) const;
    void SetAniType(int i, ENUM_ANI_TYPE type);
    ENUM_ANI_TYPE GetCurrentAniType() const { return GetAniType(m_byCurrentMeshIndex); }
    CAttackPlayer* GetAttackPlayer() const { return m_pAttackPlayer; }
    const CAttackPlayer* GetConstAttackPlayer() const { return m_pAttackPlayer; }
    Vantor::CSkeletonAni* GetSkeletonAni() const { return m_pSkeletonAni; }
    void ResetMeshFrame() { m_nMeshFrame = -1; }
    float GetFadeAlpha() const { return m_fFadeAlpha; }
    // The sound-emitter handle taken when the object joined a client scene; 0 none.
    DWORD GetSoundEmitter() const { return m_dwSoundEmitter; }

    // --- map records
    // Reads one record at the file's position: 0 with the new object, 1 for a record of a
    // kind skipped here, the builder's failure, or E_FAIL (reported) for a bad record; the
    // file is left at the record's end. Record versions below 8: 0, nothing read; 8-12: E_FAIL.
    static long LoadSceneObject(CSceneObj*& obj, IVirtualFile* file, DWORD recordVersion);
    // Steps over one record; E_FAIL below version 8 or when the envelope cannot be read.
    static long SkipLoadSceneObject(IVirtualFile* file, DWORD recordVersion);
    // Appends the object's record; 0 without writing below version 13; E_FAIL (nothing
    // written) for a null object or a position the record cannot hold.
    static long SaveSceneObject(CSceneObj* obj, IVirtualFile* file, DWORD recordVersion, ENUM_CODE_WORKMODE workMode);

    // The editor's copy of the object's settings as text, through a temporary file ("oas"
    // prefix, removed afterwards) and SaveAttribs / LoadAttribs.
    long GetAttribSettings(CString& out);
    long SetAttribSettings(const CString& settings);

    // --- life cycle
    // On: starts the 2-second dying countdown unless dying already; off: stops dying.
    void SetDyingState(int on);
    // Counts the dead-logic frames down; true once they are 0.
    bool DeadLogicTest();
    // Die (mode 3) for the object of the CRID, every object of the table, or every object of
    // one scene (0xFFFFFFFF: all). Scene areas the table drops are deleted.
    static void KillObj(DWORD crid, uint8_t deadLogicFrames);
    static void KillAllObj(uint8_t deadLogicFrames);
    static void KillObjInScene(DWORD sceneID, uint8_t deadLogicFrames);
    HRESULT FadeIn();
    void FadeFrameMove();
    int IsFadeIn() const { return m_fFadeRate > 1e-6f ? 1 : 0; }
    int IsFadeOut() const { return m_fFadeRate < -1e-6f ? 1 : 0; }
    // True when visible, or when an invisible object's throttle interval has passed.
    bool CheckPassInvisibleFrameMove();
    // The under-attack countdown and the attacker's CRID.
    void SetUnderAttacked(float seconds, DWORD attackerCRID)
    {
        m_fUnderAttackTime = seconds;
        m_dwAttackerID = attackerCRID;
    }
    int GetMapPosX() const;
    // The mesh data of a slot (type 1: the effect mesh), selecting its vertex container when
    // asked; null for a slot out of range or without that mesh.
    CMeshAniData* GetMeshAniData(uint8_t slot, ENUM_UNIT_MESHTYPE type, int bSetContainer);
    // Frees the four diffuse sets (their handles are given back first by Release); the count
    // stays.
    void DeleteDiffuseInfoPointers();
    // Four sets of `count` empty records; E_FAIL for 0.
    HRESULT NewDiffuseInfoPointers(uint8_t count);
    // The record of a slot: state 2 the first (opaque) or second (effect) set, any other state
    // the third or fourth; null out of range or without the set.
    SSceneObjDiffuseInfo* GetDiffuseInfo(uint8_t slot, ENUM_UNIT_MESHTYPE type, int state) const;
    // The low 8 bits are kept.
    void SetFaceID(DWORD id);
    void SetHairID(DWORD id);
    int GetMapPosZ() const;

    // Ground and 3D distances from the position.
    float GetDist(const D3DXVECTOR3* p) const;
    float GetDistSq(const D3DXVECTOR3* p) const;
    float GetDistFast(const D3DXVECTOR3* p) const;
    float GetDist2D(float x, float z) const;
    float GetDist2D(const D3DXVECTOR3* p) const { return GetDist2D(p->x, p->z); }
    float GetDistSq2D(float x, float z) const;
    float GetDistSq2D(const D3DXVECTOR3* p) const { return GetDistSq2D(p->x, p->z); }
    float GetDistFast2D(float x, float z) const;
    float GetDistFast2D(const D3DXVECTOR3* p) const { return GetDistFast2D(p->x, p->z); }

    // hp / GetMaxHP when the maximum is above 0, else 1.0.
    float TestHPRef(float hp) const;

    // Map-block unload counting.
    int IncUnloadCount();
    int DecUnloadCount();
    void CleanUpUnloadCount() { m_wUnloadCount = 0; }
    WORD GetUnloadCount() const { return m_wUnloadCount; }

    const CNotifyPlayerList* GetNotifyPlayerList() const { return const_cast<CSceneObj*>(this)->GetNotifyPlayerList(); }

    // --- property and command updates
    int CreateChangedPropArray();
    void ReleaseChangedPropArray();
    SObjUpdatePropInfo* GetPropInfo(int id) const;
    void ChangeProp(int id);
    void ClearUpdatePropFlag();
    // Fills the messages of the changed properties (server).
    void FillAllPropValue(int bIncludeOwner);
    const uint8_t* GetChangedPropData() const { return m_wChangedPropSize ? m_pChangedPropData : nullptr; }
    const uint8_t* GetChangedPropDataToMe() const { return m_wChangedPropSizeToMe ? m_pChangedPropDataToMe : nullptr; }
    WORD GetChangedPropSize() const { return m_wChangedPropSize; }
    WORD GetChangedPropSizeToMe() const { return m_wChangedPropSizeToMe; }
    size_t GetChangedPropArraySize() const { return m_arrChangedProp.size(); }
    int CreateAddCmdArray();
    void ReleaseAddCmdArray();
    SObjUpdateCmdInfo* GetCmdInfo(int id) const;
    void ChangeCmdStatus(int id, int bPending);
    void ClearAddedCmdFlag();

protected:
    void AddProp(int id);
    void AddNetCmd(int id);
    void SetPlayerObj(int on) { SetFlagBit(1, 7, on); }
    void SetActivedFlag(int on) { SetFlagBit(1, 2, on); }
    void SetDyingFlag(int on) { SetFlagBit(2, 7, on); }

    int FlagBit(int byte, int bit) const { return (m_byFlags[byte] >> bit) & 1; }
    void SetFlagBit(int byte, int bit, int on)
    {
        m_byFlags[byte] = static_cast<uint8_t>(on ? (m_byFlags[byte] | (1u << bit)) : (m_byFlags[byte] & ~(1u << bit)));
    }
    int PushAnswer(const CSceneObj* pusher, uint32_t flag) const;
    HRESULT NewMeshPointers(uint8_t count);
    void DeleteMeshPointers(uint8_t count);
    HRESULT NewMeshAni(uint8_t slot);
    void DeleteMeshAni(uint8_t slot);
    void SetCurrentMeshIndex(uint8_t slot);
    // The attack player of a figure: built here, or taken from the loading worker's record
    // for an object it loaded (the record lets go of what it hands over).
    HRESULT NewAttackPlayer(DWORD figureID, IDirect3DDevice8* device);
    // Draws the current slot as the animation type says; the world transform is left at
    // identity.
    HRESULT RenderEx(IDirect3DDevice8* device, ENUM_ANI_TYPE type);
    // Gives the first `count` records of the first two sets (and their day partners) a
    // cloned container of their slot's mesh to colour.
    void BindDiffuseInfoToMeshs(uint8_t count);
    // Gives the cloned containers back to the meshes; the records' handles become none.
    void ReleaseDiffuseContainers();
    // The kinds that get a shadow in the client.
    bool IsShadowed() const;
    // The description's day/night show rule hides the object under the current sky.
    bool IsDayNightHidden() const;
    // Drawn without the terrain tint (lighting mode other than 1, or type 2011).
    bool IsPlainLit() const;
    // The terrain colour under the object: the map's, else the editor terrain's, else white.
    DWORD TerrainDiffuse() const;
    // The root matrix, moved by the client scene's remote offset (into `moved`) while the
    // object's scene is not the active one.
    const D3DXMATRIX* GetDrawMatrix(D3DXMATRIX& moved) const;
    // Built here: released and deleted; taken from the worker: handed back to it.
    void DeleteAttackPlayer();
    // Advances the current slot's player; stops are reported to OnMeshAniStoped when asked.
    HRESULT AdvanceCurrentSlot(bool reportStops);
    int In(int lo, int hi) const { return m_nObjType >= lo && m_nObjType <= hi ? 1 : 0; }

    static int m_nAllNumSceneObjs;

    uint32_t m_dwMemSizeUsage = 0;
    uint32_t m_dwExcelID = 0xFFFFFFFFu;
    CScene* m_pScene = nullptr;
    float m_fDir = 0.0f;
    SMapUnitEx* m_pCurrentMU = nullptr;
    CPointerMBInfo<CSceneObj> m_MBInfo;
    CGameMap* m_pGameMap = nullptr;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    D3DXMATRIX m_matRoot;
    SBoundBox m_BoundBox;
    uint16_t m_wNumFaces = 0;
    uint16_t m_wNumTextures = 0;
    uint8_t m_byDeadLogicFrames = 0;
    uint8_t m_byAlphaRenderValue = 255;
    uint16_t m_wUnloadCount = 0;
    float m_fAverageHeight;
    float m_fUnderAttackTime = -1.0f;
    uint32_t m_dwAttackerID = 0xFFFFFFFFu;
    int32_t m_nGroupID = -1;
    float m_fDyingTime = 0.0f;
    uint8_t m_byFlags[4];
    std::vector<SObjUpdatePropInfo*,
                kelmor::TaggedAllocator<SObjUpdatePropInfo*, "__ALLOC__SCENE_OBJ__H__OBJ_UPDATE_PROP_ARRAY">>
        m_arrChangedProp;
    uint8_t* m_pChangedPropData = nullptr;
    uint8_t* m_pChangedPropDataToMe = nullptr;
    uint16_t m_wChangedPropSize = 0;
    uint16_t m_wChangedPropSizeToMe = 0;
    int32_t m_nKVObjectID = -1;
    std::vector<SObjUpdateCmdInfo*> m_arrAddedCmd;
    uint32_t m_dwCurrentUpdateCmdID = 0xFFFFFFFFu;
    SSceneObjAttrib* m_pObjAttrib = nullptr;
    int32_t m_nMBRef = 0;
    CShaderLight* m_pShaderLightCntx = nullptr;
    SActorAttrib* m_pAttrib = nullptr;
    ENUM_ANI_TYPE* m_pAniType = nullptr;
    uint8_t m_byFaceID = 0;
    uint8_t m_byHairID = 0;
    uint8_t m_byCurrentMeshIndex = 0;
    uint8_t m_byNumDiffuseInfos = 0;
    SSceneObjDiffuseInfo* m_pDiffuseInfo[4] = {};
    float m_fLastDiffuseFactor = -1.0f;
    float m_fScalingRef = 1.0f;
    float m_fRealScaling = 1.0f;
    CMeshAni** m_ppMeshAni = nullptr;
    CMeshAniData** m_ppMeshData[2] = {};
    CTressEffectPlayer** m_ppTressEffectPlayer = nullptr;
    CAttackPlayer* m_pAttackPlayer = nullptr;
    Vantor::CSkeletonAni* m_pSkeletonAni = nullptr;
    CObjShadow* m_pShadow = nullptr;
    int32_t m_nMeshFrame = -1;
    float m_fFadeAlpha = 1.0f;
    float m_fFadeRate = 0.0f;
    uint32_t m_dwSoundEmitter = 0;
    float m_fLastInvisibleFrameMoveTime = -1.0f;

private:
    // Starts the message in `buffer` when missing; false when it cannot be made.
    bool PrepareUpdateMsg(uint8_t*& buffer, DWORD actorID);
};
