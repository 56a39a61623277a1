// zpk: the package tool.
//   zpk create [-c CHUNK_SIZE] OUT.zpk DIR   every file below DIR, under its relative name
//   zpk list PKG                             live members: size, stored size, z if compressed
//   zpk extract PKG DIR                      every live member to DIR/name, never outside DIR
//   zpk add PKG NAME FILE                    adds or replaces one member
//   zpk rm PKG NAME                          removes one member
//   zpk defrag PKG                           rewrites the package without holes
//   zpk verify PKG                           checks that every member reads back whole
#include "tools/zpk/Commands.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    struct Command {
        const char* name;
        int (*run)(const zpk::Args&);
    } commands[] = {
        {"create", zpk::createCommand}, {"list", zpk::listCommand}, {"extract", zpk::extractCommand},
        {"add", zpk::addCommand},       {"rm", zpk::rmCommand},     {"defrag", zpk::defragCommand},
        {"verify", zpk::verifyCommand},
    };
    if (argc >= 2) {
        for (const Command& command : commands) {
            if (strcmp(argv[1], command.name) == 0) return command.run(zpk::Args(argv + 2, argv + argc));
        }
    }
    fputs("usage: zpk create|list|extract|add|rm|defrag|verify ...\n", stderr);
    return 2;
}
