#!/usr/bin/env python3
"""Packs the game's content folder into one file for the browser build, with every
JSON file minified: whitespace outside strings goes, every value stays exactly as
written (numbers keep their spelling), so the game reads the same content from
fewer bytes, and the page fetches one file instead of a file system.

    python3 scripts/web-content.py SOURCE_DIR PACK_FILE

The pack is a line "soakaway-content 1", one line "<bytes> <path>" per file (paths
relative to SOURCE_DIR, with '/'), an empty line, then the files' bytes in the
order of the lines (src/platform/core/ContentPack.h reads it, in any order). The
files go in the order that compresses best: each next to the one it shares most
with, as a server's gzip sees it.
A scene file also loses its top-level "comment", which its loader skips.
"""

import json
import os
import sys
import zlib

MAGIC = b"soakaway-content 1\n"


def minify(text):
    out = []
    in_string = False
    escaped = False
    for ch in text:
        if in_string:
            out.append(ch)
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
            out.append(ch)
        elif ch not in " \t\r\n":
            out.append(ch)
    return "".join(out)


# A scene file's top-level keys; its loader skips "comment", a note for whoever edits it.
SCENE_KEYS = {"include", "prefabs", "objects", "comment"}


def members(text):
    """The top-level members of minified JSON text that is one object, as their texts
    ('"key":value'), or None for any other JSON."""
    if not text.startswith("{") or not text.endswith("}"):
        return None
    parts, depth, start, in_string, escaped = [], 0, 1, False, False
    for i, ch in enumerate(text):
        if in_string:
            if escaped:
                escaped = False
            elif ch == "\\":
                escaped = True
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch in "{[":
            depth += 1
        elif ch in "}]":
            depth -= 1
            if depth == 0 and i != len(text) - 1:
                return None  # more than one value
        elif ch == "," and depth == 1:
            parts.append(text[start:i])
            start = i + 1
    if text[start:-1]:
        parts.append(text[start:-1])
    return parts


def without_scene_comment(text):
    """`text` without its top-level "comment" when it is a scene file, else as it is."""
    parts = members(text)
    if parts is None:
        return text
    keys = [json.loads(p[: p.index(":", p.index('"', 1))]) for p in parts]
    if not set(keys) <= SCENE_KEYS or "comment" not in keys:
        return text
    return "{" + ",".join(p for p, k in zip(parts, keys) if k != "comment") + "}"


def files_of(src):
    """The content's files as (path inside the folder with '/', bytes as packed)."""
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            if "\n" in rel:
                sys.exit(f"web-content: {rel!r} cannot be packed")
            if name.endswith(".json"):
                with open(full, encoding="utf-8") as f:
                    data = without_scene_comment(minify(f.read())).encode("utf-8")
            else:
                with open(full, "rb") as f:
                    data = f.read()
            found.append((rel, data))
    found.sort()
    return found


WINDOW = 32 * 1024  # how far back gzip finds a repeat


def gzip_order(files):
    """`files` in an order where gzip finds more repeats: from the first by path, each next
    file is the one that adds the fewest compressed bytes after the end of the one before
    (ties go by path), so files alike sit within gzip's window of each other."""
    rest = list(files)
    order = [rest.pop(0)] if rest else []
    while rest:
        before = order[-1][1][-WINDOW:]
        base = len(zlib.compress(before, 9))
        best = min(rest, key=lambda f: len(zlib.compress(before + f[1], 9)) - base)
        rest.remove(best)
        order.append(best)
    return order


def pack(files):
    table = b"".join(f"{len(data)} {rel}\n".encode("utf-8") for rel, data in files)
    return MAGIC + table + b"\n" + b"".join(data for _, data in files)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web-content.py SOURCE_DIR PACK_FILE")
    src, dest = sys.argv[1], sys.argv[2]
    blob = pack(gzip_order(files_of(src)))
    # Written aside and moved in, so that a stopped build leaves no half pack.
    with open(dest + ".part", "wb") as f:
        f.write(blob)
    os.replace(dest + ".part", dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
