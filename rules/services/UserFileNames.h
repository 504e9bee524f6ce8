#pragma once
// Names of a character's files in the packed-file store: "UserSave\<a/1000>\<a>\<a>_<b>_<kind>.use".

#include <cstddef>

#include "win32/types.h"

// Each fills `out` (`size` bytes, cut and terminated) and returns 1; 0 and an empty text when
// either ID has all bits set (or `out` is null or `size` below 1).
int MakeUserChaFileName(DWORD a, DWORD b, char* out, size_t size);
int MakeUserFriendsFileName(DWORD a, DWORD b, char* out, size_t size);
int MakeUserMsgFileName(DWORD a, DWORD b, char* out, size_t size);
int MakeUserMailFileName(DWORD a, DWORD b, char* out, size_t size);

// The offline-message file (kind 1) or the mail file (kind 2) of the two IDs into `out`: 0
// (also when the name could not be made); E_FAIL and `out` untouched for any other kind.
HRESULT MakeOfflineFileName(char* out, size_t size, DWORD kind, DWORD first, int second);
