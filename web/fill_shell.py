#!/usr/bin/env python3
"""Writes the page's shell: the template with each @NAME@ replaced by the base64 of a file.

Usage: fill_shell.py TEMPLATE OUTPUT NAME=FILE...
Every NAME must occur in the template and no @NAME@ may be left over.
"""
import base64
import re
import sys


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    template, output, pairs = arguments[0], arguments[1], arguments[2:]
    with open(template, encoding="utf-8") as source:
        text = source.read()
    for pair in pairs:
        name, _, path = pair.partition("=")
        token = "@" + name + "@"
        if token not in text:
            sys.exit(f"fill_shell.py: {template} has no {token}")
        with open(path, "rb") as data:
            text = text.replace(token, base64.b64encode(data.read()).decode("ascii"))
    left = re.findall(r"@[A-Z][A-Z0-9_]*@", text)
    if left:
        sys.exit(f"fill_shell.py: {template} still has {', '.join(sorted(set(left)))}")
    with open(output, "w", encoding="utf-8") as target:
        target.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
