#include "system/command/ActorMessageBuffer.h"

#include <cstring>
#include <new>

#include "kelmor/Kelmor.h"

#include "system/command/CRIDTable.h"
#include "system/command/NetUpdateRecords.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"

CActorMessageBuffer::MapExplainCallBack CActorMessageBuffer::s_pfnMapExplain = nullptr;

namespace
{
constexpr uint32_t kMsgCreateObj = 12102;
constexpr uint32_t kMsgUpdateCmd = 12103;
constexpr uint32_t kMsgActiveObj = 12107;
constexpr uint32_t kMsgUpdateProp = 12109;
constexpr size_t kGamePackHeader = 10;
constexpr ECurrentState kReplayAttachState = static_cast<ECurrentState>(2);
constexpr const char* kMessageBufferTag = "__ALLOC__OBJ_BUILDER__CPP__ACTOR_MESSAGE_BUFFER__";

uint32_t ReadMsgDword(const std::string& bytes, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof(v));
    return v;
}
}  // namespace

CActorMessageBuffer* QueryActorMessageBuffer()
{
    void* block = KM_Alloc(sizeof(CActorMessageBuffer), kMessageBufferTag);
    return block ? new (block) CActorMessageBuffer : nullptr;
}

void ReleaseActorMessageBuffer(CActorMessageBuffer* buffer)
{
    if (!buffer) return;
    buffer->~CActorMessageBuffer();
    KM_Free(buffer, sizeof(CActorMessageBuffer), kMessageBufferTag);
}

int CActorMessageBuffer::AddMessage(int id, const void* data, int size)
{
    std::string bytes;
    if (data && size > 0) bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    m_listMsgs.emplace_back(static_cast<uint32_t>(id), std::move(bytes));
    return 1;
}

CActorMessageBuffer::MapExplainCallBack CActorMessageBuffer::SetMapExplainCallBackFunction(MapExplainCallBack fn)
{
    MapExplainCallBack old = s_pfnMapExplain;
    s_pfnMapExplain = fn;
    return old;
}

void CActorMessageBuffer::ApplyPropRecord(const std::string& bytes)
{
    if (bytes.size() < sizeof(SObjUpdatePropMsgHeader)) return;
    SObjUpdatePropMsgHeader header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (header.m_wSize < sizeof(header) || header.m_wSize > bytes.size()) return;
    const DWORD crid = header.m_dwCRID;
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
    if (!obj) return;
    CSceneMng* mng = CSceneMng::m_pSceneMng;
    if (obj->IsDead() && mng) mng->ReliveObj(obj);
    if (obj->IsLiving() && header.m_dwSceneID != obj->GetSceneID() && mng)
    {
        if (CScene* old = mng->FindSceneByID(obj->GetSceneID())) old->DetachObj(crid);
        if (CScene* scene = mng->FindSceneByID(header.m_dwSceneID)) scene->AttachObj(crid, kReplayAttachState);
    }
    CScene* scene = obj->GetScene();
    if (!scene) return;
    // Each property is copied out so that its value is read within the record.
    uint8_t prop[2 + 64];
    size_t offset = sizeof(header);
    for (uint16_t i = 0; i < header.m_wNumProps && offset + 2 <= header.m_wSize; ++i)
    {
        uint16_t id = 0;
        std::memcpy(&id, bytes.data() + offset, 2);
        const size_t length = 2 + GetPropValueSize(id);
        if (offset + length > header.m_wSize) break;
        std::memcpy(prop, bytes.data() + offset, length);
        obj->ReceivePropValue(reinterpret_cast<const SNetUpdatePropHeader*>(prop));
        offset += length;
    }
    if (!obj->IsActived()) scene->ActiveObj(crid, 1);
}

int CActorMessageBuffer::ExecuteMessage(DWORD dwCRID)
{
    if (m_listMsgs.empty() || !s_pfnMapExplain) return 0;
    const uint32_t first = m_listMsgs.front().first;
    if (first != kMsgCreateObj && first != kMsgActiveObj) return 0;
    for (const auto& [id, bytes] : m_listMsgs)
    {
        const int size = static_cast<int>(bytes.size());
        if (id == kMsgUpdateCmd)
        {
            if (bytes.size() < kGamePackHeader + 4) continue;
            const auto* cr = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(dwCRID));
            if (!cr || cr->IsDead() || ReadMsgDword(bytes, kGamePackHeader) != dwCRID) continue;
            s_pfnMapExplain(bytes.data(), size);
        }
        else if (id == kMsgUpdateProp)
        {
            ApplyPropRecord(bytes);
        }
        else
        {
            s_pfnMapExplain(bytes.data(), size);
        }
    }
    return 1;
}
