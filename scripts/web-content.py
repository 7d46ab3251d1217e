#!/usr/bin/env python3
"""Copies the game's content folder for the browser build with every JSON file
minified: whitespace outside strings goes, every value stays exactly as written
(numbers keep their spelling), so the game reads the same content from fewer bytes.

    python3 scripts/web-content.py SOURCE_DIR DEST_DIR

Files that are not JSON are copied as they are. DEST_DIR ends up holding exactly
the files of SOURCE_DIR.
"""

import os
import shutil
import sys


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


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web-content.py SOURCE_DIR DEST_DIR")
    src, dest = sys.argv[1], sys.argv[2]
    wanted = set()
    for root, _, files in os.walk(src):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), src)
            wanted.add(rel)
            target = os.path.join(dest, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if name.endswith(".json"):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    text = minify(f.read())
                with open(target, "w", encoding="utf-8") as f:
                    f.write(text)
            else:
                shutil.copyfile(os.path.join(root, name), target)
    # Files removed from the content since the last build go from the copy too.
    for root, _, files in os.walk(dest):
        for name in files:
            path = os.path.join(root, name)
            if os.path.relpath(path, dest) not in wanted:
                os.remove(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
