#pragma once
// The messages that arrive for an actor while it loads, kept in arrival order and replayed
// through the network client's map-message handler once the actor is ready.

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "kelmor/TaggedAllocator.h"
#include "win32/types.h"

class CActorMessageBuffer
{
public:
    using MapExplainCallBack = int (*)(const void* msg, int size);

    // Appends a copy of the bytes; 1.
    int AddMessage(int id, const void* data, int size);
    // Replays the messages for the actor of the CRID (see the cpp); 0 when the buffer is
    // empty, no handler is installed or the first message does not create the object.
    int ExecuteMessage(DWORD dwCRID);
    void Clear() { m_listMsgs.clear(); }
    size_t GetNumMessages() const { return m_listMsgs.size(); }

    // Installs the handler; the one installed before.
    static MapExplainCallBack SetMapExplainCallBackFunction(MapExplainCallBack fn);

private:
    // A 12109 record within its own size and the message.
    static void ApplyPropRecord(const std::string& bytes);

    using Message = std::pair<uint32_t, std::string>;
    std::list<Message, kelmor::TaggedAllocator<Message, "__ALLOC__OBJ_BUILDER__H__">> m_listMsgs;
    static MapExplainCallBack s_pfnMapExplain;
};

// A new empty buffer; ReleaseActorMessageBuffer destroys one.
CActorMessageBuffer* QueryActorMessageBuffer();
void ReleaseActorMessageBuffer(CActorMessageBuffer* buffer);
