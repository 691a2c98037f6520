"""string_headers.py NAMESPACE FOLDER TABLE...: writes FOLDER/strings/<table>.h, naming the ids of each string table.

A table has one string per line: id, name (or "-") and the quoted text. Two tables may repeat a string, but an id has
one text and a name has one id.
"""
import re
import sys
from pathlib import Path

ENTRY = re.compile(r'(\d+)\s+(\w+|-)\s+"((?:[^"\\]|\\.)*)"\s*(#.*)?')


def entries(table):
    for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if line and not line.startswith("#"):
            match = ENTRY.fullmatch(line)
            if not match:
                sys.exit(f'{table}:{number}: error: expected: id Name "text"')
            yield f"{table}:{number}", int(match[1]), match[2], match[3]


def claim(seen, key, value, place):
    first_value, first_place = seen.setdefault(key, (value, place))
    if first_value != value:
        sys.exit(f"{place}: error: {key} is already {first_value!r} at {first_place}")


def header(table, namespace, seen):
    lines = [f"// Generated from {table.name}.", "#pragma once", '#include "platform/base/types.h"',
             f"namespace {namespace}::Str {{"]
    for place, string_id, name, text in entries(table):
        claim(seen, string_id, text, place)
        if name != "-":
            claim(seen, name, string_id, place)
            lines += [f"#ifndef HAS_STR_{name}", f"#define HAS_STR_{name}",
                      f"inline constexpr platform::StringId {name}{{{string_id}}};", "#endif"]
    return "\n".join(lines + ["}", ""])


def main(namespace, folder, *tables):
    output, seen = Path(folder, "strings"), {}
    output.mkdir(parents=True, exist_ok=True)
    for table in map(Path, tables):
        path, text = output / f"{table.stem}.h", header(table, namespace, seen)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    Path(folder, "stamp").touch()


main(*sys.argv[1:])
