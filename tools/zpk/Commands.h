// The zpk commands. Each takes its own arguments (after the command word), prints what it
// has to say, and answers the process exit status: 0 on success, 1 on failure, 2 on a usage
// error. Errors go to standard error as "zpk: ...".
#pragma once

#include <string>
#include <vector>

namespace zpk {

typedef std::vector<std::string> Args;

int createCommand(const Args& args);
int listCommand(const Args& args);
int extractCommand(const Args& args);
int addCommand(const Args& args);
int rmCommand(const Args& args);
int defragCommand(const Args& args);
int verifyCommand(const Args& args);

} // namespace zpk
