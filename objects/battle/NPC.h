#pragma once
// CNPC: the base of the units the game server owns and moves (monsters, function NPCs, item
// boxes and their like). It adds a travel area, the scene area the unit wanders in, and a
// walk/run switch that works on both sides of the wire. CFuncNPC: the function NPC that
// players talk, trade and take tasks with; the base of monsters and hirelings.

#include <cstdint>

#include "objects/battle/BattleUnit.h"

class CNPC : public CBattleUnit
{
public:
    CNPC() = default;
    ~CNPC() override = default;
    CNPC(const CNPC&) = delete;
    CNPC& operator=(const CNPC&) = delete;

    // The battle unit's record, then a u32 version (0 written, ignored when read) and the
    // travel area id.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override { return CBattleUnit::Init(init); }
    int GetCRType() const override { return 0; }
    // Stores the area; the parameter is not read here. 0.
    virtual HRESULT SwitchTravelAreaTo(int area, DWORD /*param*/)
    {
        m_nTravelAreaID = area;
        return 0;
    }

    // The client runs or walks at once; the server tells its host (message 2031) when it has one.
    void SwitchRunState(int running);
    int GetTravelAreaID() const { return m_nTravelAreaID; }
    void SetTravelAreaID(int id) { m_nTravelAreaID = id; }
    int IsHaveTravelAreaID() const { return m_nTravelAreaID >= 0 ? 1 : 0; }

protected:
    int32_t m_nTravelAreaID = -1;
};

class CFuncNPCInitData;

class CFuncNPC : public CNPC
{
public:
    CFuncNPC() { m_nObjType = 1152; }
    ~CFuncNPC() override = default;
    CFuncNPC(const CFuncNPC&) = delete;
    CFuncNPC& operator=(const CFuncNPC&) = delete;

    // The battle unit's build; exactly type 1152 then runs Init without a record.
    HRESULT Build() override;
    void Release() override { CBattleUnit::Release(); }
    // The NPC's record, then a u32 version (0 written, ignored when read).
    void Serialize(CBXArchive& ar) override;
    // Speeds, move mode, levels, HP and mana and the lawman flag from the NPC table.
    void OnAfterChangeExcelID() override;
    HRESULT Init(SSceneObjInit* init) override { return CNPC::Init(init); }
    int IsCanBeAttacked() const override { return 0; }
    // Builds the brain and takes the travel area from the rules object.
    void OnKvObjectAttached() override;
    // E_FAIL for a null buffer or length, and for a record longer than *length (which is
    // left as it was); else *length gets the saved size and 0.
    int GetInitData(void* buffer, DWORD* length) override;
    int SetInitData(const void* buffer, DWORD length) override { return SetInitData(GetExcelID(), buffer, length); }
    // Applies the server's record; E_FAIL, nothing changed, for a record that does not load.
    virtual int SetInitData(DWORD excelID, const void* buffer, DWORD length);
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override;
    // Stores the area, aborts a move and tells the brain (event 4: area, travel point).
    HRESULT SwitchTravelAreaTo(int area, DWORD param) override;

protected:
    // Where an init record puts the unit: the same scene by a jump, another one by an attach
    // (state 2), 0.5 inside the scene either way. A failure has the unit die and gives E_FAIL.
    struct SPlaceTexts
    {
        const char* source;
        int noSceneLine;
        const char* noScene;
        int attachLine;
        const char* attach;
    };
    int PlaceFromInitData(DWORD sceneID, float x, float z, float dir, const SPlaceTexts& texts);
    // Starts moving to the destination when the unit has a map and it lies 0.3 or more away.
    void MoveToInitDest(float destX, float destZ);
    // The record's script effects into the eight slots (the rest cleared).
    void ApplyInitScriptEffects(int count, const struct SInitScriptEffect* effects);
    // The used slots packed to the front; the number packed.
    int FillInitScriptEffects(struct SInitScriptEffect* effects) const;
    // The idle variant of the mesh when the logic timer has passed `idleAfter`.
    uint8_t IdleMeshIndex(float idleAfter) const;
    // The attack-command handling and the mesh table monsters and hirelings share.
    HRESULT ReceiveMonsterCmd(SGameCommand& cmd);
    uint8_t MonsterMeshIndex(ENUM_BATTLEUNIT_STATE state);
};
