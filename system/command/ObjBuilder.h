#pragma once
// CObjBuilder: the abstract factory of scene objects. The game-object library implements
// the class-level creation; the operations here wrap it in the common sequence: create,
// register in the CRID table by the receiver type of the object type, build, describe.
// Every creation sets the out-pointer to null first and leaves no object after a failure.

#include "win32/types.h"

class CSceneObj;
struct SActorAttrib;
struct SHeroAttrib;

class CObjBuilder
{
public:
    // The first builder constructed becomes the singleton.
    CObjBuilder();
    virtual ~CObjBuilder();
    CObjBuilder(const CObjBuilder&) = delete;
    CObjBuilder& operator=(const CObjBuilder&) = delete;

    virtual void DeleteObj(CSceneObj* obj) = 0;
    virtual HRESULT NewObj(CSceneObj*& obj, int nObjType) = 0;
    virtual HRESULT NewHero(CSceneObj*& obj, SHeroAttrib* attrib, int n) = 0;
    // NewObj with the description's object type, then SetAttrib with it.
    virtual HRESULT NewActor(CSceneObj*& obj, SActorAttrib* attrib);

    static CObjBuilder* GetObjBuilder() { return m_pObjBuilder; }

    HRESULT CreateObj(CSceneObj*& obj, int nObjType, DWORD dwSceneIndex);
    HRESULT CreateActor(CSceneObj*& obj, const char* name, DWORD dwSceneIndex);
    HRESULT CreateActor(CSceneObj*& obj, DWORD dwActorID, DWORD dwSceneIndex);
    HRESULT CreateHero(CSceneObj*& obj, DWORD dwHeroID, int n);
    HRESULT CreateStandInActorInGS(CSceneObj*& obj, DWORD dwActorID, int nKvID);
    HRESULT CreateStandInActorInGSByObjType(CSceneObj*& obj, int nObjType, int nKvID);
    HRESULT CreateStandInActorInClient(CSceneObj*& obj, DWORD dwActorID, DWORD dwCRID);
    HRESULT CreateStandInActorInClientByObjType(CSceneObj*& obj, int nObjType, DWORD dwCRID);
    HRESULT CreateActorInClient(CSceneObj*& obj, DWORD dwActorID, DWORD dwSceneIndex);

    static CObjBuilder* m_pObjBuilder;

private:
    HRESULT CreateActor(CSceneObj*& obj, SActorAttrib* attrib, DWORD dwSceneIndex);
    // Creates through NewActor (attrib given) or NewObj, registers by receiver type and
    // builds.
    HRESULT CreateRegistered(CSceneObj*& obj, int nObjType, SActorAttrib* attrib, DWORD dwSceneIndex);
    // Deletes the object and nulls the pointer.
    void Discard(CSceneObj*& obj);
    // The answer of a creation: a success that made no object is a failure (E_FAIL); after a
    // failure the object is gone.
    HRESULT Made(CSceneObj*& obj, HRESULT hr);
    // Builds a registered object; a failed build deletes it.
    HRESULT BuildOrDiscard(CSceneObj*& obj);
};
