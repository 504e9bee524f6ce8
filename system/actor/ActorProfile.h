#pragma once
// Single values of the profile (ini) files of actor and grid-object descriptions: mesh and
// form ids in the sections "SceneObj" and "GridObj", and the editor attributes of the
// section "Attrib". Values are decimal text; a read of a missing or empty key gives the
// caller's default, and reading stops at the first character that is not a digit.

#include "win32/types.h"

// "Primary" or "Secondary" followed by the name, in one shared buffer (255 characters).
const char* CombineSectionName(const char* name, int bSecondary);

DWORD LoadNumMeshs(const char* file, DWORD def);
// Key "MeshOpaque<slot>" for mesh type 0, "MeshEffect<slot>" otherwise.
DWORD LoadMeshID(int meshType, DWORD slot, const char* file, DWORD def);
DWORD LoadNumForms(const char* file, DWORD def);
DWORD LoadFormID(DWORD index, const char* file, DWORD def);
DWORD LoadGraphicID(const char* key, const char* file, DWORD def);

// S_OK, or E_FAIL when the file cannot be written.
HRESULT SaveNumMeshs(const char* file, DWORD count);
HRESULT SaveMeshID(int meshType, DWORD slot, const char* file, DWORD id);
HRESULT SaveNumForms(const char* file, DWORD count);
HRESULT SaveFormID(DWORD index, const char* file, DWORD id);

// The plain value without a comment; with one, the text "<value>;\        <comment>" (a
// backslash and eight spaces before the comment). The profile writer's status.
HRESULT SaveAttribFloat(const char* key, const char* file, float value, const char* comment);
HRESULT SaveAttribDWord(const char* key, const char* file, DWORD value, const char* comment);
HRESULT SaveAttribString(const char* key, const char* file, const char* value, const char* comment);
HRESULT SaveAttribInt(const char* key, const char* file, int value, const char* comment);
