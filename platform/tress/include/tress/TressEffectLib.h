#pragma once
// CTressEffectLib: the index library of effect files. Each item is one effect file, read
// when it is loaded; effect players find their effect here by the item's ID.
//
// The first library constructed is the one the players use (GetTressEffectLib) until it is
// destroyed.

#include <memory>

#include "brelix/IndexLib.h"
#include "tress/TressEffectData.h"

class CTextureMng;
class CMeshAniMng;

struct STressEffectItem : SIdxLibItem
{
    // Reads the effect; the item is loaded only when the file is well-formed.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void Release() override;

    // The effect, shared with the players built from it; null until loaded.
    std::shared_ptr<const CTressEffectData> m_pData;
};

class CTressEffectLib : public CIndexLib
{
public:
    CTressEffectLib();
    ~CTressEffectLib() override;

    // Items are STressEffectItem.
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;

    static CTressEffectLib* GetTressEffectLib();

    // The effect of an ID, read now when it was not yet; null for an unknown ID or a
    // malformed file.
    std::shared_ptr<const CTressEffectData> QueryEffect(DWORD id);

    // Where players take the textures and meshes they draw (both may be null).
    void SetTextureMng(CTextureMng* mng) { m_pTextureMng = mng; }
    CTextureMng* GetTextureMng() const { return m_pTextureMng; }
    void SetMeshMng(CMeshAniMng* mng) { m_pMeshMng = mng; }
    CMeshAniMng* GetMeshMng() const { return m_pMeshMng; }

private:
    CTextureMng* m_pTextureMng = nullptr;
    CMeshAniMng* m_pMeshMng = nullptr;
};
