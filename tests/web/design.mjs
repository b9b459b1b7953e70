// The window as designed, as the page's tests hold the page to it: written out by hand in
// tests/fixtures/window_design.json, not read from the tables the window is built from, so
// that a wrong entry there fails.
import { readFileSync } from 'node:fs';

const design = JSON.parse(
  readFileSync(new URL('../fixtures/window_design.json', import.meta.url), 'utf8'));

/** Name, parent, left, top, width, height, shown at start. */
export const CONTROLS = design.controls;

/** Name, orientation, min, max, start position. */
export const BARS = design.bars.map(([name, orientation, min, max, start]) =>
  [name, orientation, min, max, start]);
