#pragma once
// CPrepareObject: a prototype of a creatable rules object, registered under a path name.

#include "brelix/KVString.h"

class CKVObject;

using PFN_CREATE_KVOBJECT = CKVObject* (*)();
// Deletes the object and clears the pointer.
using PFN_RELEASE_KVOBJECT = void (*)(CKVObject*&);

class CPrepareObject
{
public:
    CPrepareObject() = default;
    CPrepareObject(PFN_CREATE_KVOBJECT create, PFN_RELEASE_KVOBJECT release, const char* name, int first, int second)
        : m_nFirst(first), m_nSecond(second), m_strName(name), m_pfnCreate(create), m_pfnRelease(release)
    {
    }
    ~CPrepareObject() { Clear(); }
    CPrepareObject(const CPrepareObject&) = default;
    CPrepareObject& operator=(const CPrepareObject&) = default;

    // Both ints and both functions 0, the name empty.
    void Clear();

    // The host's two values.
    int m_nFirst = 0;
    int m_nSecond = 0;
    // The full path given at registration.
    CKVString m_strName;
    PFN_CREATE_KVOBJECT m_pfnCreate = nullptr;
    PFN_RELEASE_KVOBJECT m_pfnRelease = nullptr;
};
