#pragma once
// Making and removing rules objects: new items from the item pool, freeing an object and
// destroying it (its children go to its parent).

class CKVObject;

// A new item, created (Create, Init). With `reg` non-zero it is listed in gpKVObjList;
// null when no block can be had or the list refuses it.
CKVObject* newitemex(int reg);
// Unlists the object and frees it: through its prototype's release function when its index
// names one, else by deleting it. Null does nothing.
void FreeObject(CKVObject* object);
// 0 for null or when OnDestroy refuses; otherwise the children move to the object's parent
// (or lose their parent when it has none), the object leaves its parent and is freed: 1.
int DestroyObject(CKVObject* object);
