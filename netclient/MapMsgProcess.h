#pragma once
// The map message processor: game packs with ids 12001 to 12999. One instance lives with the
// library and registers itself as the singleton.

class CMapMsgProcess
{
public:
    CMapMsgProcess();
    virtual ~CMapMsgProcess();
    CMapMsgProcess(const CMapMsgProcess&) = delete;
    CMapMsgProcess& operator=(const CMapMsgProcess&) = delete;

    // Explains one map message: -1 for a null pack, a length under 1 or an id it does not know.
    virtual int Map_Explain(void* pack, int len);

    static CMapMsgProcess* m_pMapMsgProcess;
};
