#!/usr/bin/env python3
"""Writes the notices the page carries, as the text of an HTML comment.

Usage: notices.py LICENSE THIRD_PARTY VERSION OUTPUT

The text is Raumwogen's licence line and its LICENSE, then the sections of THIRD_PARTY (the
notices' Markdown) for what the page embeds: the fonts, the WebAssembly runtime, the C and
C++ libraries, stb_image and the licences they name. No "--" is left in it, so that nothing
in the notices can end the comment around them, and no line starts with "#".
"""
import os
import re
import sys

# The sections of the notices for what the page holds, by their headings; Qt is the
# desktop's only.
PAGE_SECTIONS = [
    "Liberation Sans",
    "Emscripten's runtime",
    "musl libc",
    "LLVM's compiler-rt, libc++ and libc++abi",
    "dlmalloc",
    "stb_image_write and stb_image",
    "GNU General Public License, version 2",
    "Apache License, Version 2.0",
]


def sections_of(markdown):
    """The notices' "## " sections, by heading, each with its heading line."""
    found = {}
    for part in re.split(r"^(?=## )", markdown, flags=re.MULTILINE)[1:]:
        found[part.splitlines()[0][3:].strip()] = part
    return found


def shell_safe(text):
    # Emscripten reads the shell through its preprocessor, which takes a line that starts
    # with "#" for one of its own.
    return re.sub(r"^#", " #", text, flags=re.MULTILINE)


def comment_safe(text):
    # "- -" for every "--", until none is left ("---" would leave one after a single pass).
    while "--" in text:
        text = text.replace("--", "- -")
    return text


def main(arguments):
    if len(arguments) != 4:
        sys.exit(__doc__)
    licence_path, notices_path, version, output = arguments
    with open(licence_path, encoding="utf-8") as source:
        licence = source.read().strip()
    with open(notices_path, encoding="utf-8") as source:
        sections = sections_of(source.read())
    missing = [name for name in PAGE_SECTIONS if name not in sections]
    if missing:
        sys.exit(f"notices.py: {notices_path} has no section {', '.join(missing)}")
    first = licence.splitlines()[0]
    parts = [f"Raumwogen {version}: {first}, with the notices of what this page embeds.",
             licence]
    for name in PAGE_SECTIONS:
        # The code fences of the Markdown say nothing in a comment.
        lines = [line for line in sections[name].strip().splitlines()[1:]
                 if not line.startswith("```")]
        parts.append("\n".join([name, "=" * len(name)] + lines))
    text = shell_safe(comment_safe("\n\n".join(parts) + "\n"))
    with open(output + ".part", "w", encoding="utf-8") as target:
        target.write(text)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main(sys.argv[1:])
