#!/usr/bin/env python3
"""raumwogen-render --help against the window as designed (tests/fixtures/window_design.json):
the start positions it names and each bar command's range."""
import json
import pathlib
import re
import subprocess
import sys

tool = sys.argv[1:]
design = json.loads((pathlib.Path(__file__).parent / 'fixtures' / 'window_design.json').read_text())
bars = {name: (kind, low, high, start) for name, kind, low, high, start, _ in design['bars']}
help_text = subprocess.run(tool + ['--help'], check=True, capture_output=True, text=True).stdout
flat = ' '.join(help_text.split())

failures = []


def expect(text, why):
    if text not in flat:
        failures.append(f'--help lacks "{text}" ({why})')


start = {name: start for name, (_, _, _, start) in bars.items()}
expect(f"speed {start['ScrollBar1']}, mass {start['ScrollBar6']}, rotation {start['ScrollBar2']} "
       f"{start['ScrollBar3']} {start['ScrollBar4']}, zoom {start['ScrollBar7']}",
       'the start positions')
expect(f"rotation {start['ScrollBar2']} {start['ScrollBar3']} {start['ScrollBar4']}, "
       f"zoom {start['ScrollBar7']}", 'what view-reset restores')
for command in ('speed', 'mass', 'angles', 'zoom'):
    ranges = {(low, high) for name, kind, low, high, _, word in design['bars'] if word == command}
    if len(ranges) != 1:
        failures.append(f'the design gives "{command}" bars of different ranges: {ranges}')
        continue
    low, high = ranges.pop()
    usage = re.search(rf'^  {command} [^\n]*', help_text, re.M)
    line = ' '.join(usage.group(0).split()) if usage else ''
    if f'{low} .. {high}' not in line:
        failures.append(f'--help gives "{command}" as "{line}", not the range {low} .. {high}')

for failure in failures:
    print(failure, file=sys.stderr)
if failures:
    sys.exit(1)
print(f'--help agrees with the design ({len(bars)} bars)')
