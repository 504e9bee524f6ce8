#pragma once
// Value changes of persons that rule code of other subsystems goes through.

class CKVObject;
class CKVPerson;

// Sets the person's current HP (attribute 4), held to 0 .. the HP maximum (5 + 70). 1, or 0
// for a null or killed person. The source and the damage display are not used yet.
int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage);
