#!/usr/bin/env python3
"""Where the web build's bytes go: the page's files as a server sends them (gzip),
the wasm's sections, and its code by library and by folder of the game.

    python3 scripts/web-size.py [--top N] BUILD_DIR

BUILD_DIR is a web build folder (build/web): its site/ holds the page, and
web-size/soakaway_web.symbols (written by every link of the page) names the wasm's
functions. Run through scripts/web-size.sh, which builds the page first.

Code is counted where the optimiser left it: a function inlined into another
counts for the one it was inlined into (the game's start-up holds much of the
type registration, for example).
"""

import argparse
import collections
import gzip
import os
import re
import sys
import zlib

GOAL = 300 * 1024  # the payload a phone waits for, gzip-compressed

SECTION_NAMES = {
    0: "custom", 1: "type", 2: "import", 3: "function", 4: "table", 5: "memory", 6: "global",
    7: "export", 8: "start", 9: "element", 10: "code", 11: "data", 12: "data count", 13: "tag",
}


def leb(b, i):
    result = shift = 0
    while True:
        x = b[i]
        i += 1
        result |= (x & 0x7F) << shift
        shift += 7
        if x < 0x80:
            return result, i


def read_wasm(path):
    """Sections as (id, start, size), function imports, and the code bodies as (start, size)."""
    b = open(path, "rb").read()
    if b[:4] != b"\0asm":
        sys.exit(f"web-size: {path} is not a wasm file")
    sections = []
    i = 8
    while i < len(b):
        sid = b[i]
        size, i = leb(b, i + 1)
        sections.append((sid, i, size))
        i += size
    imported = 0
    bodies = []
    for sid, start, size in sections:
        if sid == 2:
            count, j = leb(b, start)
            for _ in range(count):
                for _ in range(2):  # module and field names
                    n, j = leb(b, j)
                    j += n
                kind = b[j]
                j += 1
                if kind == 0:  # function
                    _, j = leb(b, j)
                    imported += 1
                elif kind == 1:  # table
                    j += 1
                    flags = b[j]
                    _, j = leb(b, j + 1)
                    if flags & 1:
                        _, j = leb(b, j)
                elif kind == 2:  # memory
                    flags = b[j]
                    _, j = leb(b, j + 1)
                    if flags & 1:
                        _, j = leb(b, j)
                elif kind == 3:  # global
                    j += 2
                elif kind == 4:  # tag
                    _, j = leb(b, j + 1)
        elif sid == 10:
            count, j = leb(b, start)
            for _ in range(count):
                n, k = leb(b, j)
                bodies.append((j, k - j + n))
                j = k + n
    return b, sections, imported, bodies


def read_symbols(path):
    names = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            if index.isdigit():
                # Characters other than letters, digits and a few signs come escaped ("\\20").
                names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    return names


def game_map(src):
    """Class and function names of the game's headers -> their folder under src/."""
    classes = {}
    functions = collections.defaultdict(set)
    decl = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b(?!;)")
    func = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
    for root, _, files in os.walk(src):
        folder = os.path.relpath(root, src).split(os.sep)[0]
        if folder == ".":
            continue
        for name in files:
            if not name.endswith(".h"):
                continue
            text = open(os.path.join(root, name), encoding="utf-8", errors="replace").read()
            for line in text.splitlines():
                m = decl.match(line)
                if m and not line.rstrip().endswith(";"):
                    classes.setdefault(m.group(1), folder)
                for f in func.findall(line):
                    functions[f].add(folder)
            classes.setdefault(name[:-2], folder)
    unique = {f: next(iter(d)) for f, d in functions.items() if len(d) == 1}
    return classes, unique


IOSTREAM = re.compile(
    r"std::__2::(basic_(i|o|io)stream|basic_(string|file|stream)buf|basic_streambuf|basic_ios\b|"
    r"ios_base|locale|ctype|num_get|num_put|money|time_|codecvt|moneypunct|numpunct|messages|"
    r"collate|__num_|basic_[io]?stringstream|basic_[io]?fstream|basic_filebuf|__stdinbuf|"
    r"__stdoutbuf|istreambuf|ostreambuf|__time_|__money|__codecvt|__narrow|__widen|"
    r"__check_grouping|__scan_keyword|__get_up_to|__put_character|__pad_and_output|"
    r"__(i|o)stream|use_facet|has_facet)"
)
SOAK_NAME = re.compile(r"soak::(?:(tools)::)?(?:\(anonymous namespace\)::)?([A-Za-z_]\w*)")


def part_of(name, classes, functions):
    """The library or game folder a function belongs to."""
    if name.startswith("nlohmann::"):
        return "library: nlohmann-json"
    if IOSTREAM.match(name):
        return "library: libc++ streams and locales"
    if name.startswith("std::__2::__function::__func<soak::") or name.startswith("soak::"):
        m = SOAK_NAME.search(name)
        if m:
            if m.group(1):
                return "game: tools"
            word = m.group(2)
            folder = classes.get(word) or functions.get(word)
            if folder:
                return f"game: {folder}"
        return "game: unplaced"
    if name.startswith("std::"):
        return "library: libc++"
    if name.startswith("__cxa") or name.startswith("__cxxabiv1") or "_Unwind" in name:
        return "library: C++ runtime"
    if name.startswith("emscripten") or name.startswith("_emscripten") or name.startswith("stack"):
        return "library: emscripten runtime"
    if name.startswith("$") or name.isdigit() or name == "":
        return "unnamed"
    return "library: C library"


def packed(data):
    return len(gzip.compress(data, 9))


def sent(path, raw):
    """What a server sends of a file: the gzipped copy the build keeps beside it when
    that copy holds the file as it is now, else the file through gzip -9."""
    try:
        with open(path + ".gz", "rb") as f:
            kept = f.read()
        if gzip.decompress(kept) == raw:
            return len(kept)
    except (OSError, EOFError, gzip.BadGzipFile, zlib.error):
        pass
    return packed(raw)


def kib(n):
    return f"{n / 1024:8.1f} KiB"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("build", help="the web build folder (build/web)")
    ap.add_argument("--top", type=int, default=25, help="largest functions to list (25)")
    args = ap.parse_args()
    site = os.path.join(args.build, "site")
    wasm_path = os.path.join(site, "index.wasm")
    symbols_path = os.path.join(args.build, "web-size", "soakaway_web.symbols")
    for p in (wasm_path, symbols_path):
        if not os.path.exists(p):
            sys.exit(f"web-size: {p} is missing: build the page first (scripts/web-size.sh does)")
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

    print("The page, as a server sends it:")
    total = 0
    for f in ("index.html", "index.js", "index.wasm", "index.data"):
        p = os.path.join(site, f)
        if not os.path.exists(p):
            continue
        raw = open(p, "rb").read()
        z = sent(p, raw)
        total += z
        print(f"  {f:<12} {kib(len(raw))} raw {kib(z)} gzip")
    verdict = "within" if total <= GOAL else "OVER"
    print(f"  {'payload':<12} {'':>12}     {kib(total)} gzip ({verdict} the goal of {GOAL // 1024} KiB)")

    b, sections, imported, bodies = read_wasm(wasm_path)
    print("\nThe wasm's sections:")
    for sid, start, size in sorted(sections, key=lambda s: -s[2]):
        if size < 1024:
            continue
        print(f"  {SECTION_NAMES.get(sid, sid):<12} {kib(size)} raw {kib(packed(b[start:start + size]))} gzip")
    data = [s for s in sections if s[0] == 11]
    atlas = os.path.join(args.build, "src", "render", "FontAtlasData.cpp")
    if data and os.path.exists(atlas):
        text = open(atlas, encoding="utf-8", errors="replace").read()
        w = re.search(r"kWidth = (\d+)", text)
        h = re.search(r"kHeight = (\d+)", text)
        # Glyph cells travel packed, two rows of texels to a byte; the rest is restored.
        cells = re.findall(r"\{\d+u, \d+, \d+, (\d+), (\d+),", text)
        if w and h and cells:
            n = sum(int(cw) * ((int(ch) + 1) // 2) for cw, ch in cells)
            print(f"  (of the data, the font atlas of {w.group(1)} x {h.group(1)} travels packed "
                  f"in {kib(n).strip()})")

    names = read_symbols(symbols_path)
    classes, functions = game_map(src)
    parts = collections.defaultdict(lambda: [0, bytearray()])
    listed = []
    for k, (start, size) in enumerate(bodies):
        name = names.get(imported + k, "")
        part = part_of(name, classes, functions)
        parts[part][0] += size
        parts[part][1] += b[start:start + size]
        listed.append((size, name or f"function {imported + k}", part))
    code = sum(size for _, size in bodies)
    print("\nThe wasm's code by library and by folder of the game "
          "(gzip: that part compressed alone):")
    for part, (size, body) in sorted(parts.items(), key=lambda p: -p[1][0]):
        print(f"  {part:<40} {kib(size)} {100 * size / code:5.1f} % {kib(packed(bytes(body)))} gzip")

    print(f"\nThe {args.top} largest functions:")
    for size, name, part in sorted(listed, reverse=True)[: args.top]:
        short = re.sub(r"std::__2::", "std::", name)
        short = re.sub(r"nlohmann::json_abi_v\w+::", "nlohmann::", short)
        if len(short) > 110:
            short = short[:107] + "..."
        print(f"  {size:7d}  {short}  [{part.split(': ')[-1]}]")
    print("  (a function counts what the optimiser inlined into it: the web front end's start\n"
          "  holds the registration of every reflected type)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
