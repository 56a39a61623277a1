// FTUEData: one tutorial step as "ftue/ftue.xml" describes it, with its place in its group.
// Records are owned by FTUEManager; screens get them from its queries and callbacks.
#pragma once

struct FTUEData {
    int id = 0;        // the step id, unique over the whole file
    int groupId = 0;   // id of the group element that holds the step
    int prevId = 0;    // the step before it in the group, 0 for the first
    int nextId = 0;    // the step after it in the group, 0 for the last
    int groupAttr = 0; // the "group" attribute: negative = an interrupted group resumes after
                       // this step on the next start; 0 or more = the group starts over
    int valid = 1;     // always 1
};
