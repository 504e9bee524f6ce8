#pragma once
// The UI message processor: every received game pack that is neither a fragment nor a map
// message. One instance lives with the library and becomes the singleton.

class CUIMsgProcess
{
public:
    CUIMsgProcess();
    virtual ~CUIMsgProcess();
    CUIMsgProcess(const CUIMsgProcess&) = delete;
    CUIMsgProcess& operator=(const CUIMsgProcess&) = delete;

    // Explains one game pack; -1. A null pack or a length under 1 does nothing.
    virtual int UI_Explain(void* pack, int len);

    static CUIMsgProcess* m_pUIMsgProcess;
};
