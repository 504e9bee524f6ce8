#pragma once
// Skeletal actions: the 3D library's action data per item of the index library
// "SkAction.idx", with the ground-plane displacement track of the root bone, and the
// supplemental file that carries only that track.
//
// Supplemental file (E format, little-endian, 28 + 16 × N bytes): version (1001 written,
// ignored on reading), user-edited flag, displacement x, y, z, distance, frame count N, then
// per frame the displacement x, y, z and the frame distance.
//
// Loading states: 0 not loaded, 1 load requested of the worker, 2 data attached and not
// handed out, 3 handed out. Every successful QueryAction is balanced by one ReleaseAction;
// at 0 references the data unloads (state 0).

#include <cstdint>
#include <list>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "d3d8/D3DXMath.h"
#include "vantor/ActionData.h"
#include "win32/types.h"

class CActionDataItem : public SIdxLibItem, public Vantor::CActionData
{
public:
    static constexpr uint32_t kEVersion = 1001;
    static constexpr uint32_t kEHeadSize = 28;
    static constexpr uint32_t kEFrameSize = 16;

    CActionDataItem() = default;
    ~CActionDataItem() override;

    // Reads the action from the bytes (see Serialize) and marks the item loaded.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Drops one reference of the action data; at 0 the data is cleared and the state is 0.
    void Release() override;
    // No track: zero displacement and distance, both flags 0, no frames.
    virtual void ReleaseFrameDisplacementList();
    // Writes (bSave non-zero) or reads the supplemental file. E_FAIL for a null name, a
    // file that cannot be opened (logged), or, reading, a file shorter than its frame count
    // (the item is then left without a track).
    virtual HRESULT SerializeE(const char* fileName, int bSave);
    // Reads an action (the 3D library's head, one ignored word, the body) from memory;
    // E_FAIL for null data, storing, or bytes the 3D library refuses (the data is cleared).
    virtual HRESULT Serialize(const void* data, DWORD size, int bSave);

    // The track from the action data's root bone; E_FAIL without matrices.
    HRESULT UpdateFrameDisplacementList();
    // The first frame whose distance reaches timeRef × distance; the last when none; 0
    // without frames.
    DWORD GetFrameIndexByTimeRef(float timeRef) const;
    // The sum of the displacements of frames first up to (not including) min(last, frames),
    // in one shared vector that the next call overwrites.
    const D3DXVECTOR3* GetSectDisplacement(DWORD first, DWORD last) const;

    DWORD GetFrameNum() const { return m_dwFrameNum; }
    const D3DXVECTOR3* GetFrameDisplacementList() const
    {
        return m_arrFrameDisplacement.empty() ? nullptr : m_arrFrameDisplacement.data();
    }
    const D3DXVECTOR3* GetFrameDisplacement(DWORD i) const
    {
        return i < m_dwFrameNum ? &m_arrFrameDisplacement[i] : nullptr;
    }
    void SetFrameDisplacement(DWORD i, const D3DXVECTOR3* v)
    {
        if (i < m_dwFrameNum && v) m_arrFrameDisplacement[i] = *v;
    }
    float GetFrameDistance(DWORD i) const { return i < m_dwFrameNum ? m_arrFrameDistance[i] : 0.0f; }
    void SetFrameDistance(DWORD i, float d)
    {
        if (i < m_dwFrameNum) m_arrFrameDistance[i] = d;
    }
    const D3DXVECTOR3* GetDisplacement() const { return &m_vDisplacement; }
    void SetDisplacement(const D3DXVECTOR3* v)
    {
        if (v) m_vDisplacement = *v;
    }
    float GetDistance() const { return m_fDistance; }
    float GetLoadedTime() const { return m_fLoadedTime; }
    void SetLoadedTime(float t) { m_fLoadedTime = t; }
    int IsUserEdited() const { return m_bUserEdited; }
    void SetUserEdited(int v) { m_bUserEdited = v; }
    int IsLoadFrameDisplacement() const { return m_bLoadFrameDisplacement; }
    void SetLoadFrameDisplacement(int v) { m_bLoadFrameDisplacement = v; }
    DWORD GetLoadingState() const { return m_dwLoadingState; }
    void SetLoadingState(DWORD state) { m_dwLoadingState = state; }

private:
    int m_bLoadFrameDisplacement = 0;
    int m_bUserEdited = 0;
    D3DXVECTOR3 m_vDisplacement;
    float m_fDistance = 0.0f;
    DWORD m_dwFrameNum = 0;
    std::vector<D3DXVECTOR3> m_arrFrameDisplacement;
    std::vector<float> m_arrFrameDistance;
    float m_fLoadedTime = 0.0f;
    DWORD m_dwLoadingState = 0;
};

class CActionDataLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CActionDataLib();
    ~CActionDataLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    using CIndexLib::Load;
    // Keeps the supplemental folder (when given) and loads the index with its two switches
    // passed through and stored data read and cached; the last argument has no effect.
    virtual HRESULT Load(const char* indexFile, int bLoadAllItems, int bRefuseDupIDs, const char* supplementalFolder,
                         int unused);
    // Writes the supplemental file of every action; S_OK.
    virtual HRESULT CreateSupplemental();

    static CActionDataLib* GetActionDataLib() { return s_pActionDataLib; }

    CActionDataItem* GetActionItem(DWORD id) const;
    const CActionDataItem* GetConstActionDataItem(DWORD id) const { return GetActionItem(id); }
    CActionDataItem* GetActionItemByIndex(DWORD index) const;
    const CActionDataItem* GetConstActionDataItemByIndex(DWORD index) const { return GetActionItemByIndex(index); }

    // The item with its data loaded and one reference added; null for an unknown id and
    // while an asynchronous load is pending (bAsync non-zero starts one: a kind-14 task).
    CActionDataItem* QueryAction(DWORD id, int bAsync);
    // Attaches the bytes the worker read (`size` of them) to an item that has no
    // references; frees the bytes in every case. Answers 1.
    int AttachAction(DWORD id, unsigned char* data, DWORD size);
    // Drops the reference a query added: E_FAIL for an unknown id or an item without one.
    HRESULT ReleaseAction(DWORD id);
    // Drops every reference of every item; S_OK.
    HRESULT ReleaseAllAction();
    // At most every 2 s: attached entries older than 5 s leave the list, and those no query
    // picked up unload.
    void LogicFrame();

    const char* GetSupplementalFolder() const { return m_szSupplementalFolder; }
    const std::list<DWORD>& GetAttachedList() const { return m_AttachedList; }

    static CActionDataLib* s_pActionDataLib;
    // The time of the last sweep (game-clock seconds), process-wide.
    static float s_fLastSweepTime;

private:
    char m_szSupplementalFolder[520] = {};
    std::list<DWORD> m_AttachedList;
};
