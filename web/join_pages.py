#!/usr/bin/env python3
"""Makes the page as the browser gets it from the page as linked.

Usage: join_pages.py PAGE [SIMD_PAGE] OUTPUT

With SIMD_PAGE, the same page linked from a build with WebAssembly's SIMD (two nodes of the
step at a time), OUTPUT holds both programs and starts the one the browser can run: the SIMD
build where a small module with a vector instruction validates (Chrome 91, Firefox 89,
Safari 16.4 and later), the other one on older browsers, such as those of the older
Chromebooks and iPads. Both compute the same bits. window.raumwogenBuild tells which one
runs ("simd" or "scalar"). The two pages must be the same but for their programs: the script
around them is shared. Without SIMD_PAGE, OUTPUT is PAGE.
"""
import os
import re
import sys

# The program inside the page, as Emscripten writes it.
PROGRAM = re.compile(r'wasmBinaryFile="(data:application/octet-stream;base64,[A-Za-z0-9+/=]+)"')

# A module of one function that returns i8x16.splat(0): valid only where SIMD is.
SIMD_PROBE = "0,97,115,109,1,0,0,0,1,5,1,96,0,1,123,3,2,1,0,10,8,1,6,0,65,0,253,15,11"


def program_of(page, name):
    found = PROGRAM.findall(page)
    if len(found) != 1:
        sys.exit(f"join_pages.py: {name} holds {len(found)} programs, not one")
    return found[0]


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[2])
    with open(sys.argv[1], encoding="utf-8") as file:
        page = file.read()
    scalar = program_of(page, sys.argv[1])
    if len(sys.argv) == 4:
        with open(sys.argv[2], encoding="utf-8") as file:
            simd_page = file.read()
        simd = program_of(simd_page, sys.argv[2])
        if PROGRAM.sub("", page) != PROGRAM.sub("", simd_page):
            sys.exit(f"join_pages.py: {sys.argv[1]} and {sys.argv[2]} differ beyond their programs")
        # (Without WebAssembly at all the page has said so already; the choice must not throw.)
        probe = (f'typeof WebAssembly==="object"&&WebAssembly.validate(new Uint8Array(['
                 f'{SIMD_PROBE}]))')
        choice = (f'wasmBinaryFile=(window.raumwogenBuild={probe}?"simd":"scalar")==="simd"'
                  f'?"{simd}":"{scalar}"')
        page = PROGRAM.sub(lambda match: choice, page)
    partial = sys.argv[-1] + ".part"
    with open(partial, "w", encoding="utf-8") as file:
        file.write(page)
    os.replace(partial, sys.argv[-1])


if __name__ == "__main__":
    main()
