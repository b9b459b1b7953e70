#!/usr/bin/env python3
"""Writes the page's shell: the template with each @NAME@ replaced by the base64 of a file,
by a file's text or by a value.

Usage: fill_shell.py TEMPLATE OUTPUT [NAME=FILE | --text NAME=FILE | --value NAME=VALUE]...
Every NAME must occur in the template and no @NAME@ may be left over.
"""
import base64
import re
import sys


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    template, output, rest = arguments[0], arguments[1], arguments[2:]
    with open(template, encoding="utf-8") as source:
        text = source.read()
    while rest:
        kind = rest[0] if rest[0] in ("--text", "--value") else "base64"
        if kind != "base64":
            rest = rest[1:]
        if not rest:
            sys.exit(__doc__)
        name, _, given = rest[0].partition("=")
        rest = rest[1:]
        token = "@" + name + "@"
        if token not in text:
            sys.exit(f"fill_shell.py: {template} has no {token}")
        if kind == "--value":
            filling = given
        elif kind == "--text":
            with open(given, encoding="utf-8") as data:
                filling = data.read()
        else:
            with open(given, "rb") as data:
                filling = base64.b64encode(data.read()).decode("ascii")
        text = text.replace(token, filling)
    left = re.findall(r"@[A-Z][A-Z0-9_]*@", text)
    if left:
        sys.exit(f"fill_shell.py: {template} still has {', '.join(sorted(set(left)))}")
    with open(output, "w", encoding="utf-8") as target:
        target.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
