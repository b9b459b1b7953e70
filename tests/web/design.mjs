// The window's design as the tests read it: the controls' places from
// src/ui/unit1_design.def and the scroll bars' ranges from src/loop/bar_design.def, the
// same lines the window is built from.
import { readFileSync } from 'node:fs';

const source = (file) => readFileSync(new URL(`../../src/${file}`, import.meta.url), 'utf8');
const rows = (file, macro) => [...source(file).matchAll(new RegExp(`^${macro}\\((.*)\\)$`, 'gm'))]
  .map(([, args]) => args.split(',').map((arg) => arg.trim()));

/** Name, parent, left, top, width, height, shown at start. */
export const CONTROLS = rows('ui/unit1_design.def', 'CONTROL').map(
  ([name, parent, ...place]) => [name, parent, ...place.slice(0, 4).map(Number),
    place[4] === 'true']);

const controls = new Map(CONTROLS.map((row) => [row[0], row]));

/** Name, orientation, min, max, start position. */
export const BARS = rows('loop/bar_design.def', 'BAR').map(([name, , min, max, start]) => {
  const [, , , , width, height] = controls.get(name);
  return [name, width > height ? 'horizontal' : 'vertical', Number(min), Number(max),
    Number(start)];
});
