// The window as designed, as the page's tests hold the page to it: written out by hand in
// tests/fixtures/window_design.json, not read from the tables the window is built from, so
// that a wrong entry there fails.
import { readFileSync } from 'node:fs';

const design = JSON.parse(
  readFileSync(new URL('../fixtures/window_design.json', import.meta.url), 'utf8'));

/** Name, parent, left, top, width, height, shown at start. */
export const CONTROLS = design.controls;

/** The main window's extent (1013 × 733): the right and bottom edges of its children shown
 * at start. A smaller viewport shows the window scaled down. */
export const EXTENT = CONTROLS.filter(([, parent, , , , , visible]) => parent === 'Form1' && visible)
  .reduce((extent, [, , left, top, width, height]) => ({
    width: Math.max(extent.width, left + width), height: Math.max(extent.height, top + height),
  }), { width: 0, height: 0 });

/** Name, orientation, min, max, start position. */
export const BARS = design.bars.map(([name, orientation, min, max, start]) =>
  [name, orientation, min, max, start]);
