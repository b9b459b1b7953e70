#!/usr/bin/env python3
"""Writes the Debian changelog of the package from CHANGELOG.md: one entry for each of its
"## VERSION (YYYY-MM-DD)" sections, its "- " points as the entry's "* " lines. The newest
section must be the version being built.

Usage: debian_changelog.py CHANGELOG.md VERSION "NAME <ADDRESS>" OUTPUT"""
import datetime
import re
import sys
import textwrap

changes, version, maintainer, output = sys.argv[1:]
entries = []
for line in open(changes, encoding='utf-8'):
    line = line.rstrip()
    heading = re.fullmatch(r'## (\S+) \((\d{4})-(\d\d)-(\d\d)\)', line)
    if heading:
        date = datetime.datetime(*map(int, heading.group(2, 3, 4)), 12,
                                 tzinfo=datetime.timezone.utc)
        entries.append((heading.group(1), date, []))
    elif entries and line.startswith('- '):
        entries[-1][2].append(line[2:])
    elif entries and entries[-1][2] and line.startswith('  '):
        entries[-1][2][-1] += ' ' + line.strip()
if not entries or entries[0][0] != version:
    sys.exit(f'{changes}: the newest version is not {version}')

with open(output, 'w', encoding='utf-8') as out:
    for number, (name, date, points) in enumerate(entries):
        if number:
            out.write('\n')
        out.write(f'raumwogen ({name}) unstable; urgency=medium\n\n')
        for point in points or ['Release ' + name]:
            out.write(textwrap.fill(point, 79, initial_indent='  * ', subsequent_indent='    ',
                                    break_on_hyphens=False) + '\n')
        out.write('\n')
        out.write(f' -- {maintainer}  {date.strftime("%a, %d %b %Y %H:%M:%S +0000")}\n')
