#pragma once
// Rule functions that drive monsters and the NPCs of a scene.

#include "win32/types.h"

class CKVPerson;

// The persons and players of the scene's room whose index is `index`, at most `count` of
// them, into `out`; `count` becomes the number stored. The room lookup comes with the
// room rules: until then no room is found, `count` is 0 and the answer 0.
int GetOneTypeNPCInfo(DWORD sceneID, const char* index, CKVPerson** out, int& count);
