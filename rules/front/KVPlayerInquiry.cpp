// NPC inquiries of a person.
