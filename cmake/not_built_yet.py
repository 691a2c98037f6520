"""not_built_yet.py SOURCE LIST LIBRARY...: stands in for the functions that are declared and called but not written.

Each stand-in reports its name through NotBuiltYet and throws; LIST names them all.
"""
import re
import subprocess
import sys
from pathlib import Path

OURS = re.compile(r"_ZNK?(4luma|8platform|3gfx|4rend)|(?!_Z|_GLOBAL_|DW\.)[A-Z_][A-Z0-9_]+ ")
# Names that the linker itself provides, such as __FRAME_END__.
LINKERS = re.compile(r"__[A-Z0-9_]+__$")


def main(source, listing, *libraries):
    wanted, defined = set(), set()
    symbols = subprocess.run(["nm", "-gP", "--no-sort", *libraries], capture_output=True, text=True).stdout
    for name, kind, *_ in (line.split() for line in symbols.splitlines() if OURS.match(line)):
        if not LINKERS.match(name):
            (wanted if kind == "U" else defined).add(name)
    missing = sorted(wanted - defined)
    names = subprocess.run(["c++filt", "-p"], input="\n".join(missing), capture_output=True, text=True).stdout
    lines = ['#include "platform/base/not_built_yet.h"']
    for symbol, name in zip(missing, names.splitlines()):
        lines.append(f'extern "C" [[gnu::weak]] void {symbol}() {{ platform::ThrowNotBuiltYet(R"x({name})x"); }}')
    Path(source).write_text("\n".join(lines) + "\n")
    Path(listing).write_text(names + "\n" if names else "")


main(*sys.argv[1:])
