#pragma once
// Rule functions that drive monsters and the NPCs of a scene.

#include "win32/types.h"

class CKVPerson;

// The persons and players of the scene's room whose index is `index`, at most `count` of
// them, into `out`; `count` becomes the number stored. The room lookup comes with the
// room rules: until then no room is found, `count` is 0 and the answer 0.
int GetOneTypeNPCInfo(DWORD sceneID, const char* index, CKVPerson** out, int& count);
// Takes the sub-effect off the person (add 0: the first record of the effect, level and
// source, undone and removed) or puts it on; with notify, property notice 117. 1; 0 for a
// null person or an effect the sub-effect manager does not know. Putting one on comes with
// the monster rules: until then nothing is added.
int SetMonsterSubEffect(CKVPerson* person, int effectID, int level, int sourceID, int add, int type, float value,
                        int notify);
