#pragma once
// CItemBox: a box standing on the map that players open to get what it holds. An NPC without a
// brain, a travel area or speeds; it adds a box state that the server keeps in step on its
// clients as property 22, an open mesh and its own init record.

#include <cstdint>

#include "objects/battle/NPC.h"

enum ENUM_ITEMBOX_STATE : int32_t
{
    ITEMBOX_CLOSED = 0,
    ITEMBOX_OPENED = 1,
    ITEMBOX_SHOWN_OPEN = 2,
};

class CItemBox : public CNPC
{
public:
    static constexpr uint32_t kRecordVersion = 1001;
    static constexpr int kBoxStateProp = 22;

    CItemBox() { m_nObjType = 1158; }
    ~CItemBox() override = default;
    CItemBox(const CItemBox&) = delete;
    CItemBox& operator=(const CItemBox&) = delete;

    // The battle unit's build; exactly type 1158 then runs Init without a record.
    HRESULT Build() override;
    // The NPC's record, then a u32 version: 1001 written, ignored when read.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override { return CNPC::Init(init); }
    // Mesh 1 while the box is open (states 1 and 2), else the battle unit's choice.
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override;
    void InitChangePropArray() override;
    // Property 22: the box state (when the box has a rules object). 1.
    int FillPropValue(SNetUpdatePropInfo* info) override;
    // Property 22 with 0 or 1 sets the state; any other value is ignored. 1.
    int ReceivePropValue(const SNetUpdatePropHeader* header) override;
    // E_FAIL for a null buffer or length, and for a record longer than *length (which is
    // left as it was); else *length gets the saved size and 0.
    int GetInitData(void* buffer, DWORD* length) override;
    // Applies the server's record (see the cpp). E_FAIL, nothing changed, for a record that
    // does not load.
    int SetInitData(const void* buffer, DWORD length) override;
    // SetInitData with the Excel id the record came with.
    int SetInitData(DWORD excelID, const void* buffer, DWORD length);

    // 0 closed, 1 opened, 2 also shown open.
    int GetItemBoxState() const { return m_nBoxState; }
    int IsEmptyBox() const { return m_nBoxState != 0 ? 1 : 0; }
    // The client sends an opened box (1) into the death logic; the server marks property 22.
    void SetItemBoxState(int state);

protected:
    int32_t m_nBoxState = ITEMBOX_CLOSED;
};
