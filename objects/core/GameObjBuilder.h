#pragma once
// CGameObjBuilder: the object builder of the game-object library. It creates the class of an
// object type id through the tagged allocator (recording the size in the object) and frees
// objects with the size they recorded. Ids whose class is not in the library are refused.

#include "system/command/ObjBuilder.h"

class CSceneObj;

class CGameObjBuilder : public CObjBuilder
{
public:
    // Every object of the library is allocated under this tag.
    static constexpr const char* kAllocTag = "__ALLOC__GAME_OBJ_BUILDER__CPP__";

    CGameObjBuilder() = default;
    ~CGameObjBuilder() override;

    // Frees an object of this builder (null: nothing).
    void DeleteObj(CSceneObj* obj) override;
    // S_OK with the object; E_FAIL (reported, the out pointer untouched) for an id without a
    // class; E_OUTOFMEMORY (reported, the out pointer null) when memory ran out. 2103 gives
    // S_OK and no object.
    HRESULT NewObj(CSceneObj*& obj, int nObjType) override;
    // NewObj (1151), then the hero's own attribute.
    HRESULT NewHero(CSceneObj*& obj, SHeroAttrib* attrib, int n) override;

    // The class size the builder allocates for a type id; 0 for an id without a class.
    static DWORD GetClassSize(int nObjType);
};

// The cap of the missile pool (the client program may change it).
extern DWORD gdwMaxAirBulletPoolLen;
