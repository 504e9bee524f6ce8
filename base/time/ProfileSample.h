#pragma once
// Scoped profiler samples: a named sample under the current node, and the root's own call.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// reach it.

class CProfileSample
{
public:
    explicit CProfileSample(const char16_t* name);
    ~CProfileSample();
    CProfileSample(const CProfileSample&) = delete;
    CProfileSample& operator=(const CProfileSample&) = delete;
};

class CRootProfileSample
{
public:
    CRootProfileSample();
    ~CRootProfileSample();
    CRootProfileSample(const CRootProfileSample&) = delete;
    CRootProfileSample& operator=(const CRootProfileSample&) = delete;
};
