#!/usr/bin/env python3
"""The layer check on a small tree: each kind of reach up the layers is found, with its
file and line, and nothing else; the same tree without them passes."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

FILES = {
    "CMakeLists.txt": "set(GAME_FOLDERS\n    platform/engine\n    core core/android # the halves\n"
                      "    foundation services/a services/b)\n",
    "platform/engine/X.h": "",
    "platform/engine/ui/W.cpp": '#include "platform/engine/X.h"\n#include "core/A.h"\n',
    "core/A.h": '#include "platform/engine/X.h"\n#include <vector>\n',
    "core/B.cpp": '#include "core/A.h"\n\n#include "core/android/Y.h"\n#include "local.h"\n',
    "core/CMakeLists.txt": "game_library(core A.cpp)\ntarget_link_libraries(core PUBLIC platform_engine)\n"
                           "# a comment naming core_android\ntarget_link_libraries(core INTERFACE core_android)\n",
    "core/android/Y.h": '#include "core/A.h"\n',
    "core/android/CMakeLists.txt": "game_library(core_android Y.cpp)\ntarget_link_libraries(core_android PUBLIC core)\n",
    "foundation/F.cpp": '#include "core/android/Y.h"\n#include "tests/support/Z.h"\n',
    "services/a/S.h": "",
    "services/a/S.cpp": '#include "services/a/S.h"\n#include "services/b/T.h"\n',
    "services/b/T.h": '#include "services/a/S.h"\n',
    "tests/support/Z.h": '#include "services/b/T.h"\n',
}

EXPECTED = [
    "platform/engine/ui/W.cpp:2: includes core/A.h: core lies above platform/engine",
    "core/B.cpp:3: includes core/android/Y.h: core/android lies above core",
    "foundation/F.cpp:2: includes tests/support/Z.h, which is not library code",
    "services/a/S.cpp:2: includes services/b/T.h: services/b lies above services/a",
    "core/CMakeLists.txt: core (core) links core_android, which lies above it (core/android)",
]


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(root):
    result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return result.returncode, sorted(line for line in result.stdout.splitlines() if line)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as bad:
        write_tree(bad, FILES)
        code, lines = run(bad)
        if code != 1 or lines != sorted(EXPECTED):
            failures.append(f"planted tree: exit {code}, found:\n  " + "\n  ".join(lines))
    clean_files = dict(FILES)
    clean_files["platform/engine/ui/W.cpp"] = '#include "platform/engine/X.h"\n'
    clean_files["core/B.cpp"] = '#include "core/A.h"\n'
    clean_files["core/CMakeLists.txt"] = "game_library(core A.cpp)\n"
    clean_files["foundation/F.cpp"] = '#include "core/android/Y.h"\n'
    clean_files["services/a/S.cpp"] = '#include "services/a/S.h"\n'
    with tempfile.TemporaryDirectory() as clean:
        write_tree(clean, clean_files)
        code, lines = run(clean)
        if code != 0 or lines:
            failures.append(f"clean tree: exit {code}, found:\n  " + "\n  ".join(lines))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
