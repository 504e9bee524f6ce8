#pragma once
// The typed lookups of the resource libraries over their index library. `missing` is what
// a library gives for an unknown id or an empty slot (null, or a default item).
//
// - IdxLibGetItem / IdxLibGetItemByIndex: the table only, never an item file;
// - IdxLibGetSafeItem / IdxLibGetSafeItemByIndex: read the item's file on first use. The
//   plain form returns the item whatever the read gave (its loaded flag stays 0 after a
//   failed read, so the next lookup tries again); the checked form returns null when the
//   read fails.
// The by-index forms answer `missing` while the library is not loaded; an index outside
// the table is an empty slot.
//
// ReadIdxLibItemFromMemory: an item's reader over a file image, in place (no copy).

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

enum class EIdxLibRead
{
    Plain,
    Checked,
};

template <class T>
T* IdxLibGetItem(const CIndexLib& lib, DWORD id, T* missing)
{
    const DWORD index = lib.GetIndexFormID(id);
    if (index >= lib.GetNumItems()) return missing;
    SIdxLibItem* item = lib.GetItemByIndex(index);
    return item ? static_cast<T*>(item) : missing;
}

template <class T>
T* IdxLibGetItemByIndex(const CIndexLib& lib, DWORD index, T* missing)
{
    if (!lib.IsLoaded()) return missing;
    SIdxLibItem* item = lib.GetItemByIndex(index);
    return item ? static_cast<T*>(item) : missing;
}

template <class T>
T* IdxLibGetSafeItem(CIndexLib& lib, DWORD id, T* missing, EIdxLibRead read = EIdxLibRead::Plain)
{
    const DWORD index = lib.GetIndexFormID(id);
    if (index >= lib.GetNumItems()) return missing;
    SIdxLibItem* item = lib.GetItemByIndex(index);
    if (!item) return missing;
    if (!item->IsLoaded() && FAILED(lib.LoadItemFile(id)) && read == EIdxLibRead::Checked) return nullptr;
    return static_cast<T*>(item);
}

template <class T>
T* IdxLibGetSafeItemByIndex(CIndexLib& lib, DWORD index, T* missing, EIdxLibRead read = EIdxLibRead::Plain)
{
    if (!lib.IsLoaded()) return missing;
    SIdxLibItem* item = lib.GetItemByIndex(index);
    if (!item) return missing;
    if (!item->IsLoaded() && FAILED(lib.LoadItemFileByIndex(index)) && read == EIdxLibRead::Checked) return nullptr;
    return static_cast<T*>(item);
}

// Runs `reader(CBXArchive&)` over the bytes (a loading archive with a 4096-byte buffer) and
// marks the item loaded. A null pointer or a zero size leaves the item untouched.
template <class Reader>
void ReadIdxLibItemFromMemory(SIdxLibItem& item, const void* data, DWORD size, Reader&& reader)
{
    if (!data || size == 0) return;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, size))) return;
    {
        CBXArchive ar(&file, CBXArchive::load, 4096);
        reader(ar);
        ar.Close();
    }
    item.SetLoaded(1);
}
