#pragma once
// C2DBillboardMngBase: the name-plate interface the battle units fill and the UI implements.
// Plates are addressed by the slot AddBillboard returns. The UI's manager registers itself
// as the one instance.

#include "d3d8/D3DXMath.h"
#include "objects/battle/2DBillboardMsg.h"
#include "objects/battle/BillboardTextPic.h"
#include "win32/types.h"

enum ENUM_BB_DES_TYPE : int
{
    BB_DES_USER = 0,
    BB_DES_DESIGNATION = 1,
    BB_DES_FACTION = 2,
};

// Type flags of a plate.
enum : int
{
    BB_TYPE_UNIT = 0x1,
    BB_TYPE_MONSTER = 0x4,
    BB_TYPE_FUNC_NPC = 0x8,
    BB_TYPE_PLAYER = 0x10,
    BB_TYPE_STALL = 0x20,
    BB_TYPE_FRIEND = 0x40,
    BB_TYPE_ENEMY = 0x80,
    BB_TYPE_CONSORT = 0x200,
    BB_TYPE_NATURE = 0x400,
    BB_TYPE_TEAMMATE = 0x800,
    BB_TYPE_RED_NAME = 0x1000,
    BB_TYPE_BLUE_NAME = 0x2000,
    BB_TYPE_BOSS = 0x4000,
    BB_TYPE_TEAM_LEADER = 0x8000,
    BB_TYPE_GM = 0x10000,
    BB_TYPE_PK = 0x20000,
    BB_TYPE_FLICKER = 0x40000,
    BB_TYPE_HIDE_BLOOD = 0x80000,
    BB_TYPE_HIDE_NAME = 0x100000,
    BB_TYPE_PROLEVEL = 0x200000,
    BB_TYPE_VIP = 0x400000,
};

class C2DBillboardMngBase
{
public:
    virtual int AddBillboard(DWORD sceneID, const char16_t* text, int talkSeconds, int talkWidth, DWORD type) = 0;
    virtual int SetBillboardContent(int slot, const char16_t* text) = 0;
    virtual int SetBillboardPos(int slot, D3DXVECTOR3& pos, DWORD extra) = 0;
    virtual int SetBilloard(int slot, const char16_t* name, const char16_t* second, int profession, int level) = 0;
    virtual void SetBillboardExitFlag(int slot, int value) = 0;
    virtual int DeleteBillboard(int slot) = 0;
    virtual void SetBillboardRenderState(int slot, int show) = 0;
    virtual void SetBillboardColor(int slot, int part, DWORD color, DWORD bkColor) = 0;
    virtual void SetBillboardDesignationType(int slot, ENUM_BB_DES_TYPE type) = 0;
    virtual void SetOwnBillboard(int slot) = 0;
    virtual void ChangeBillboardType(int slot, int type) = 0;
    virtual int GetBillboardType(int slot) = 0;
    virtual void SetBillboardStallName(int slot, const char16_t* text) = 0;
    virtual void SetBillboardTeamName(int slot, const char16_t* text) = 0;
    virtual void SetBillboardDesignation(int slot, const char16_t* text, ENUM_BB_DES_TYPE type) = 0;
    virtual void SetBillboardPraiseIcon(int slot, DWORD icon, ENUM_BB_DES_TYPE type) = 0;
    virtual void DeleteBillboardPraiseIcon(int slot) = 0;
    virtual void SetBillboardGlobleID(int slot, DWORD globalID) = 0;
    virtual void SetBillboardCRID(int slot, DWORD crid) = 0;
    virtual void SetBillboardCountry(int slot, DWORD country) = 0;
    virtual void SetBillboardBlood(int slot, int blood, int maximum) = 0;

protected:
    // Takes ownership of msg.
    virtual void SetMouseCallBackFunc(int slot, C2DBillboardMsg* msg) = 0;

public:
    virtual SBillboardTextPic& NewBillboardTextPic() = 0;
    virtual void SetBillbarodTxtPicRender(DWORD id, int flag) = 0;
    virtual int IsNeedRenderBillboard(int slot, int flag) = 0;
    virtual int FindBillboardByGlobleID(DWORD globalID) = 0;

    void AddBillboardType(int slot, int bits) { ChangeBillboardType(slot, GetBillboardType(slot) | bits); }
    void DelBillboardType(int slot, int bits) { ChangeBillboardType(slot, GetBillboardType(slot) & ~bits); }
    void SetBillboardTeamLeader(int slot, int on) { SetTypeBit(slot, BB_TYPE_TEAM_LEADER, on); }
    void SetBillboardGMFlag(int slot, int on) { SetTypeBit(slot, BB_TYPE_GM, on); }
    void SetBillboardPKFlag(int slot, int on) { SetTypeBit(slot, BB_TYPE_PK, on); }
    void SetBillboardFickerName(int slot, int on) { SetTypeBit(slot, BB_TYPE_FLICKER, on); }
    void SetBillboardHideBlood(int slot, int on) { SetTypeBit(slot, BB_TYPE_HIDE_BLOOD, on); }
    void SetBillbaordHideName(int slot, int on) { SetTypeBit(slot, BB_TYPE_HIDE_NAME, on); }
    void SetBillbaordHideProlevelName(int slot, int on) { SetTypeBit(slot, BB_TYPE_PROLEVEL, on); }
    void SetBillbaordHideVIPSign(int slot, int on) { SetTypeBit(slot, BB_TYPE_VIP, on); }
    void SetBillboardBlueName(int slot, int on) { SetTypeBit(slot, BB_TYPE_BLUE_NAME, on); }

    // Hands the plate a click handler calling handler on object with the user value; a null
    // object or handler clears it. The manager owns the handler.
    template <class T>
    void SetBillboardMouseCallBack(int slot, T* object, typename C2DBillboardMsg_Child<T>::Handler handler,
                                   int thisAdjust, DWORD user)
    {
        if (!object || !handler)
        {
            SetMouseCallBackFunc(slot, nullptr);
            return;
        }
        SetMouseCallBackFunc(slot, new C2DBillboardMsg_Child<T>(user, object, handler, thisAdjust));
    }

    static C2DBillboardMngBase* GetInstance() { return m_pInstance; }

    static C2DBillboardMngBase* m_pInstance;

    // The units the local player selected and points at (CRIDs, 0xFFFFFFFF none), as the
    // target display last saw them.
    DWORD m_dwTargetCRID[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};

protected:
    C2DBillboardMngBase() = default;
    ~C2DBillboardMngBase() = default;
    static void SetInstance(C2DBillboardMngBase* instance) { m_pInstance = instance; }

private:
    void SetTypeBit(int slot, int bit, int on)
    {
        if (on)
            AddBillboardType(slot, bit);
        else
            DelBillboardType(slot, bit);
    }
};
