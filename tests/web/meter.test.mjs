// The measuring window in the page, in a real browser: a click or a tap on the drawing puts
// the probe on the node drawn there (from the native tool's screen points) and marks it as
// the tool's `marker` does; M, the arrows and Escape; the saved data and picture, the tool's
// command line that repeats them byte for byte, the reading against the tool's spectrum, the
// polite announcement; the copy button; both windows fitted to the viewport.
//
// Environment: RAUMWOGEN_PAGE (raumwogen.html), RAUMWOGEN_BROWSER (chromium, firefox or
// webkit), RAUMWOGEN_RENDER (the native raumwogen-render: points, pictures, data, spectra).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, decodePng, differingPixels, finger, launch, open, pageErrors, status,
  until } from './browser.mjs';
import { EXTENT } from './design.mjs';

const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || 'build/web/raumwogen.html');
const pageUrl = pathToFileURL(pagePath).href;
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;
const webkit = browserName === 'webkit';
// Room for both windows side by side at 1:1.
const WIDE = { width: 1440, height: 900 };

let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

// The native tool's standard output for `args`.
function tool(args) {
  try {
    return execFileSync(render, args, { stdio: ['ignore', 'pipe', 'pipe'] }).toString('utf8');
  } catch (error) {
    throw new Error(`raumwogen-render ${args.join(' ')}: ${error.stderr || error.message}`);
  }
}

// The tool's picture after `commands` (ending where the picture is wanted).
function toolPicture(commands) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'raumwogen-meter-'));
  try {
    execFileSync(render, [...commands, 'png', 'picture.png'], { cwd: scratch });
    return decodePng(readFileSync(path.join(scratch, 'picture.png')));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The tool's screen points after `frames` frames: "I J" → {x, y}.
function toolPoints(frames) {
  const points = new Map();
  for (const line of tool(['frames', String(frames), 'points', '-']).trim().split('\n')) {
    const [i, j, x, y] = line.split(' ').map(Number);
    points.set(`${i} ${j}`, { i, j, x, y });
  }
  return points;
}

const VISIBLE = (p) => p.i >= 11 && p.i <= 81 && p.j >= 11 && p.j <= 81;

// A command line as the window shows it, run by the shell in a folder of its own with the
// native tool in its first word's place: its standard output, and the file `name` it wrote.
function runShown(command, name, env = {}) {
  assert.match(command, /^raumwogen-render /, command);
  const scratch = mkdtempSync(path.join(tmpdir(), 'raumwogen-meter-'));
  try {
    const out = execFileSync('/bin/sh', ['-c', `"$RENDER" ${command.slice('raumwogen-render '
      .length)}`], { cwd: scratch, env: { ...process.env, RENDER: render, ...env },
    stdio: ['ignore', 'pipe', 'pipe'] });
    return { out: out.toString('utf8'), file: readFileSync(path.join(scratch, name)) };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

const text = (page, id) => page.evaluate((name) => {
  const el = document.getElementById(name);
  return el ? (el.value ?? el.textContent) : null;
}, id);
const meterShown = (page) => page.evaluate(() => {
  const form = document.getElementById('Form2');
  return Boolean(form && !form.hidden);
});
const focused = (page) => page.evaluate(() => document.activeElement.id);
// Lets the page run a few animation frames of its own.
const settle = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));
}));
async function pause(page) {
  await page.click('#Button4');
  await until(page, () => window.raumwogenStatus.state === 'waiting');
}
// Where the frame's pixel (x, y) is shown in the viewport, however the page is scaled.
const shownAt = (page, x, y) => page.evaluate((px, py) => {
  const box = document.getElementById('PaintBox1').getBoundingClientRect();
  const scale = box.width / 800;
  return { x: box.left + (px + 0.5) * scale, y: box.top + (py + 0.5) * scale };
}, x, y);
// The probe's place as the window says it: "(I, J)".
const PROBE = /\((\d+), (\d+)\)/;
async function probeShown(page) {
  const said = await text(page, 'Form2-Label1');
  const found = said && PROBE.exec(said);
  return found ? [Number(found[1]), Number(found[2])] : null;
}

// Nodes to measure at, with a reason each; every one's screen point lies clear of the others.
const NODES = [
  ['the probe\'s first place, on the axis of the orbit', 46, 66],
  ['a corner of the visible square', 11, 11],
  ['the opposite corner', 81, 81],
  ['the middle of an edge', 81, 46],
  ['near the centre, beside the masses', 44, 48],
];

describe(`the measuring window placed by the pointer in ${browserName}`, () => {
  test('a click at a node\'s screen point measures there and marks it as the tool does; ' +
    'away from the mesh nothing happens', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    const run = await open(browser, pageUrl, WIDE);
    const { page } = run;
    try {
      await until(page, () => window.raumwogenStatus.frames >= 60);
      await pause(page);
      const frames = (await status(page)).frames;
      const points = toolPoints(frames);
      const visible = [...points.values()].filter(VISIBLE);
      // A white corner of the drawing, no visible node within 12 pixels of it.
      const away = { x: 3, y: 3 };
      assert.ok(visible.every((p) => Math.hypot(p.x - away.x, p.y - away.y) > 12));
      let at = await shownAt(page, away.x, away.y);
      await page.mouse.click(at.x, at.y);
      await settle(page);
      assert.equal(await meterShown(page), false, 'a click away from the mesh opens nothing');

      const got = [];
      const want = [];
      for (const [name, i, j] of NODES) {
        const point = points.get(`${i} ${j}`);
        const crowded = visible.filter((p) => (p.i !== i || p.j !== j) &&
          Math.hypot(p.x - point.x, p.y - point.y) < 3).map((p) => `${p.i} ${p.j}`);
        assert.deepEqual(crowded, [], `${name}: other nodes drawn at (${point.x}, ${point.y})`);
        const draws = (await status(page)).draws;
        at = await shownAt(page, point.x, point.y);
        await page.mouse.click(at.x, at.y);
        await until(page, (n) => window.raumwogenStatus.draws > n, draws);
        await settle(page);
        const marked = differingPixels(await canvasPixels(page),
          toolPicture(['frames', String(frames), 'marker', String(i), String(j)]));
        got.push([name, await meterShown(page), await probeShown(page), marked]);
        want.push([name, true, [i, j], 0]);
      }
      // Away from the mesh with the meter open: the probe stays where it is.
      at = await shownAt(page, away.x, away.y);
      await page.mouse.click(at.x, at.y);
      await settle(page);
      got.push(['away, the meter open', await meterShown(page), await probeShown(page), 0]);
      want.push(['away, the meter open', true, NODES.at(-1).slice(1), 0]);
      assert.deepEqual(got, want);
      assert.equal((await status(page)).frames, frames, 'no frame computed while paused');
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });

  test('a tap on a node measures there', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    if (browserName === 'firefox') return t.skip('puppeteer gives Firefox no touch screen');
    const run = await open(browser, pageUrl, { ...WIDE, hasTouch: true });
    const { page } = run;
    try {
      await until(page, () => window.raumwogenStatus.frames >= 30);
      await pause(page);
      const frames = (await status(page)).frames;
      const point = toolPoints(frames).get('60 30');
      const at = await shownAt(page, point.x, point.y);
      await finger(page).tap(at.x, at.y);
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      assert.deepEqual(await probeShown(page), [60, 30]);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });
});

describe(`the measuring window by the keyboard in ${browserName}`, () => {
  test('its controls stand as designed, each in the one scale of the window', async () => {
    const designed = JSON.parse(readFileSync(new URL('../fixtures/meter_design.json',
      import.meta.url), 'utf8')).controls;
    const { page } = await open(browser, `${pageUrl}#probe=46,66`, WIDE);
    try {
      await until(page, () => !document.getElementById('Form2').hidden);
      const boxes = await page.evaluate((names) => names.map((name) => {
        const box = document.getElementById(`Form2-${name}`).getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
      }), designed.map(([name]) => name));
      // Measured from Label1, at the scale PlotBox1 is shown at.
      const at = (name) => boxes[designed.findIndex(([n]) => n === name)];
      const [left0, top0] = at('Label1');
      const scale = at('PlotBox1')[2] / designed.find(([n]) => n === 'PlotBox1')[4];
      const off = designed.filter(([name, , left, top, width, height]) => {
        const [l, t, w, h] = at(name);
        const near = (a, b) => Math.abs(a - b) <= 0.5;
        return !(near((l - left0) / scale, left - 8) && near((t - top0) / scale, top - 6)
          && near(w / scale, width) && near(h / scale, height));
      }).map(([name]) => [name, at(name)]);
      assert.deepEqual(off, []);
    } finally {
      await page.close();
    }
  });

  test('M opens it at (46, 66) with the plot focused; the arrows move the probe; Escape and ' +
    'M close it, the focus back where it was', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    const run = await open(browser, pageUrl, WIDE);
    const { page } = run;
    try {
      await pause(page);
      const frames = (await status(page)).frames;
      await page.focus('#ScrollBar6');
      // Key, whether the meter shows after it, the probe it says, where the focus is.
      const STEPS = [
        ['m', true, [46, 66], 'Form2-PlotBox1'],
        ['ArrowRight', true, [47, 66], 'Form2-PlotBox1'],
        ['ArrowUp', true, [47, 67], 'Form2-PlotBox1'],
        ['ArrowLeft', true, [46, 67], 'Form2-PlotBox1'],
        ['ArrowDown', true, [46, 66], 'Form2-PlotBox1'],
        ['ArrowDown', true, [46, 65], 'Form2-PlotBox1'],
        ['Escape', false, null, 'ScrollBar6'],
        ['m', true, [46, 65], 'Form2-PlotBox1'],
        ['m', false, null, 'ScrollBar6'],
      ];
      const got = [];
      for (const [key, ...rest] of STEPS) {
        await page.keyboard.press(key);
        await until(page, (open) => Boolean(document.getElementById('Form2') &&
          !document.getElementById('Form2').hidden) === open, rest[0]);
        await settle(page);
        const shown = await meterShown(page);
        got.push([key, shown, shown ? await probeShown(page) : null, await focused(page)]);
      }
      assert.deepEqual(got, STEPS);
      // Closed, the picture is the tool's without a marker.
      assert.equal(differingPixels(await canvasPixels(page), toolPicture(['frames',
        String(frames)])), 0);
      // At the edge of the visible square the probe goes no further.
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      for (let k = 0; k < 16; ++k) await page.keyboard.press('ArrowUp');
      await until(page, () => /\(46, 81\)/.test(document.getElementById('Form2-Label1')
        .textContent));
      await page.keyboard.press('ArrowUp');
      await settle(page);
      assert.deepEqual(await probeShown(page), [46, 81]);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });
});

// The numbers of a reading, the window's or the tool's: the strongest frequency and the
// multiple of the orbital frequency, with a decimal point.
const readingNumbers = (line) => (line.match(/\d+[.,]\d+/g) || []).slice(0, 2)
  .map((n) => n.replace(',', '.'));

for (const language of ['de', 'en']) {
  describe(`measuring with the masses orbiting in ${browserName}, ${language}`, () => {
    let run;
    let reading;
    let command;
    // The tool's plots follow LANGUAGE as the page follows its address.
    const env = { LANGUAGE: language === 'de' ? 'de' : 'en' };
    const names = language === 'de' ? { csv: 'messung.csv', svg: 'messung.svg' }
      : { csv: 'measurement.csv', svg: 'measurement.svg' };
    let downloads;
    before(async () => {
      run = await open(browser, `${pageUrl}#lang=${language}`, WIDE);
      // Every file the page hands the browser: its name and its bytes, from the Blob.
      await run.page.evaluate(() => {
        window.rwSaved = [];
        const make = URL.createObjectURL.bind(URL);
        URL.createObjectURL = (blob) => {
          const url = make(blob);
          window.rwSaved.push({ url, blob, name: null });
          return url;
        };
        document.addEventListener('click', (event) => {
          const link = event.target.closest && event.target.closest('a[download]');
          const saved = link && window.rwSaved.find((entry) => entry.url === link.href);
          if (saved) saved.name = link.download;
        }, true);
      });
      if (browserName === 'chromium') {
        downloads = mkdtempSync(path.join(tmpdir(), 'raumwogen-downloads-'));
        const session = await run.page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow',
          downloadPath: downloads });
      }
    });
    after(async () => {
      await run.page.close();
      if (downloads) rmSync(downloads, { recursive: true, force: true });
    });

    // The bytes of the file saved last under `name`, as the page handed them over.
    const saved = (name) => run.page.evaluate(async (file) => {
      const entry = window.rwSaved.filter((s) => s.name === file).at(-1);
      if (!entry) return null;
      const bytes = new Uint8Array(await entry.blob.arrayBuffer());
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      return { type: entry.blob.type, base64: btoa(binary) };
    }, name);

    test('the reading after 2048 frames, spoken politely once', async (t) => {
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      const { page } = run;
      await page.click('#Button8');
      await until(page, () => !document.getElementById('Button9').hidden);
      await until(page, () => window.raumwogenStatus.frames >= 200, undefined, 30000);
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      assert.equal(await page.$eval('#Form2-ProgressBar1', (el) => el.hidden), false);
      const start = language === 'de' ? 'Stärkste Frequenz ' : 'Strongest frequency ';
      await until(page, (s) => document.getElementById('Form2-Label5').textContent.startsWith(s),
        start, 400000);
      // A little longer, for the tool's spectrum a second back to have its frames.
      const frames = (await status(page)).frames;
      await until(page, (n) => window.raumwogenStatus.frames > n + 150, frames, 30000);
      await pause(page);
      reading = await text(page, 'Form2-Label5');
      command = await text(page, 'Form2-Edit1');
      assert.match(reading, language === 'de'
        ? /^Stärkste Frequenz \d+,\d+ pro Zeiteinheit = 2,00 × Umlauffrequenz$/
        : /^Strongest frequency \d+\.\d+ per unit of time = 2\.00 × the orbital frequency$/);
      assert.equal(await page.$eval('#Form2-ProgressBar1', (el) => el.hidden), true);
      assert.equal(await text(page, 'announcement'), reading);
      assert.equal(await page.$eval('#announcement', (el) => el.getAttribute('aria-live')),
        'polite');
      // The plots' text alternatives carry the reading.
      const plots = await page.evaluate(() => ['Form2-PlotBox1', 'Form2-PlotBox2'].map((id) => [
        document.getElementById(id).getAttribute('role'),
        document.getElementById(id).getAttribute('aria-label')]));
      assert.equal(plots[0][0], 'img');
      assert.equal(plots[1][0], 'img');
      assert.ok(plots[1][1].endsWith(reading), plots[1][1]);
      assert.ok(plots[0][1].length > 20, plots[0][1]);
    });

    test('the reading is the tool\'s spectrum over the same frames', async (t) => {
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      // "… probe 46 66 FILE frames N": the tool's spectrum over the last 2048 of those N.
      const found = /^(.*) probe (\d+) (\d+) \S+ frames (\d+)$/.exec(command);
      assert.ok(found, command);
      const [, session, i, j, recorded] = found;
      assert.ok(Number(recorded) >= 2048, command);
      // The window takes the spectrum at most once a second: its frames end within the last
      // second before the pause, and over that second the strongest frequency holds still.
      const lines = [0, 90].map((back) => {
        const before = Number(recorded) - 2048 - back;
        const line = `${session} frames ${before} spectrum ${i} ${j} 2048 spectrum.csv`;
        return runShown(line, 'spectrum.csv', env).out.trim().split('\n').at(-1);
      });
      assert.equal(readingNumbers(lines[0]).join(' '), readingNumbers(lines[1]).join(' '));
      assert.deepEqual(readingNumbers(reading), readingNumbers(lines[0]));
      assert.equal(readingNumbers(reading)[1], '2.00');
    });

    test('"Daten speichern": the CSV downloaded is what the shown command writes, byte for ' +
      'byte', async (t) => {
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      const { page } = run;
      await page.click('#Form2-Button1');
      await until(page, (name) => window.rwSaved.some((s) => s.name === name), names.csv);
      const file = await saved(names.csv);
      assert.equal(file.type, 'text/csv');
      const shown = await text(page, 'Form2-Edit1');
      assert.ok(shown.includes(` probe 46 66 ${names.csv} frames `), shown);
      const expected = runShown(shown, names.csv, env).file;
      const bytes = Buffer.from(file.base64, 'base64');
      assert.ok(bytes.length > 2048 * 20, `${bytes.length} bytes`);
      assert.ok(bytes.equals(expected), 'the downloaded CSV differs from the tool\'s');
      assert.match(await text(page, 'Form2-Label7'), new RegExp(names.csv.replace('.', '\\.')));
      if (downloads) {
        // Chromium wrote the download where it was told to.
        const onDisk = path.join(downloads, names.csv);
        for (let k = 0; k < 100 && !existsSync(onDisk); ++k) await settle(page);
        assert.ok(readFileSync(onDisk).equals(expected), 'the file on disk differs');
      }
    });

    test('"Bild speichern": the SVG downloaded is the tool\'s plot of the same probe',
      async (t) => {
        if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
        const { page } = run;
        await page.click('#Form2-Button2');
        await until(page, (name) => window.rwSaved.some((s) => s.name === name), names.svg);
        const file = await saved(names.svg);
        assert.equal(file.type, 'image/svg+xml');
        const shown = await text(page, 'Form2-Edit1');
        const expected = runShown(shown.replace(` ${names.csv} `, ` ${names.svg} `), names.svg,
          env).file;
        assert.ok(Buffer.from(file.base64, 'base64').equals(expected),
          'the downloaded SVG differs from the tool\'s');
      });

    test('"Kopieren": the command line selected, and copied where the browser lets the page',
      async () => {
        const { page } = run;
        await page.click('#Form2-Button3');
        await settle(page);
        const shown = await text(page, 'Form2-Edit1');
        const selected = await page.$eval('#Form2-Edit1', (el) => [el.selectionStart,
          el.selectionEnd]);
        assert.deepEqual(selected, [0, shown.length]);
        const said = await text(page, 'Form2-Label7');
        const copied = language === 'de' ? 'Befehl kopiert' : 'Command copied';
        const refused = language === 'de' ? 'Die Zwischenablage nahm den Befehl nicht an'
          : 'The clipboard did not take the command';
        assert.ok(said === copied || said === refused, said);
        // The field's own copy of its selection, as Ctrl+C makes it.
        assert.equal(await page.$eval('#Form2-Edit1', (el) => el.value.slice(el.selectionStart,
          el.selectionEnd)), shown);
      });

    test('no console error, no request beyond the page itself', async () => {
      assert.deepEqual(await pageErrors(run), []);
    });
  });
}


// Name, viewport, where the meter stands: beside the main window where that shows both
// larger, else below it.
const VIEWPORTS = [
  ['a 1366 × 768 laptop less the browser\'s bars', { width: 1366, height: 625 }, 'beside'],
  ['1280 × 650', { width: 1280, height: 650 }, 'beside'],
  ['an iPad across', { width: 1024, height: 704 }, 'beside'],
  ['an iPad upright', { width: 768, height: 954 }, 'below'],
  ['a full HD projector', { width: 1920, height: 1080 }, 'beside'],
];

describe(`both windows fitted to the viewport in ${browserName}`, () => {
  for (const [language, words] of [['de', 'Tippen Sie auf das Netz, um dort zu messen'],
    ['en', 'Tap the sheet to measure there']]) {
    test(`the line that says what a tap does: in view, outside the window, over no control ` +
      `(${language})`, async () => {
      const run = await open(browser, `${pageUrl}#lang=${language}`, VIEWPORTS[0][1]);
      const { page } = run;
      try {
        await pause(page);
        const got = [];
        for (const [name, viewport] of VIEWPORTS) {
          await page.setViewport(viewport);
          await settle(page);
          got.push([name, ...await page.evaluate(() => {
            const hint = document.getElementById('PaintBox1-hint').getBoundingClientRect();
            const overlap = (b) => hint.left < b.right && b.left < hint.right &&
              hint.top < b.bottom && b.top < hint.bottom;
            return [document.getElementById('PaintBox1-hint').textContent,
              // (Within the half pixel a browser's layout may round it by.)
              hint.left >= 0 && hint.top >= 0 && hint.right <= window.innerWidth + 0.5 &&
                hint.bottom <= window.innerHeight + 0.5,
              [...document.querySelectorAll('#Form1 > *')].filter((el) => !el.hidden &&
                overlap(el.getBoundingClientRect())).map((el) => el.id)];
          })]);
        }
        assert.deepEqual(got, VIEWPORTS.map(([name]) => [name, words, true, []]));
      } finally {
        await page.close();
      }
    });
  }

  // Running, the page computes its frames without the loop's waits, where it fits the
  // windows otherwise: the meter still stands in its place at once.
  test('opened while the run goes on, it stands beside the main window at once', async () => {
    const run = await open(browser, pageUrl, VIEWPORTS[0][1]);
    const { page } = run;
    try {
      await until(page, () => window.raumwogenStatus.frames > 3);
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      await settle(page);
      const [paint, meter, state] = await page.evaluate(() => {
        const box = (id) => {
          const b = document.getElementById(id).getBoundingClientRect();
          return { left: b.left, top: b.top, width: b.width };
        };
        return [box('PaintBox1'), box('Form2'), window.raumwogenStatus.state];
      });
      const scale = paint.width / 800;
      assert.equal(state, 'running');
      assert.deepEqual([meter.left, meter.top].map((v) => Math.round(v * 100) / 100),
        [paint.left + (EXTENT.width + 8) * scale, paint.top].map((v) => Math.round(v * 100) / 100));
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });

  test('the meter open: both windows in view at one scale, the meter beside the main ' +
    'window or below it, over none of its controls, every control reachable where it is shown',
  async () => {
    const run = await open(browser, pageUrl, VIEWPORTS[0][1]);
    const { page } = run;
    try {
      await pause(page);
      await page.keyboard.press('m');
      await until(page, () => document.getElementById('Form2')?.hidden === false);
      const got = [];
      const want = [];
      for (const [name, viewport, place] of VIEWPORTS) {
        await page.setViewport(viewport);
        await settle(page);
        const seen = await page.evaluate(() => {
          const box = (el) => {
            const b = el.getBoundingClientRect();
            return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width,
              height: b.height };
          };
          const main = [...document.querySelectorAll('#Form1 > *')].filter((el) => !el.hidden);
          const controls = [...document.querySelectorAll('#Form1 [id], #Form2 [id]')]
            .filter((el) => el.getClientRects().length > 0);
          const inputs = [...document.querySelectorAll('#Form1 .rw-button, #Form1 .rw-scrollbar,' +
            '#Form1 .rw-checkbox, #Form2 .rw-button, #Form2 .rw-plot, #Form2 .rw-edit')]
            .filter((el) => el.getClientRects().length > 0);
          const meter = box(document.getElementById('Form2'));
          const hint = box(document.getElementById('PaintBox1-hint'));
          const overlap = (a, b) => a.left < b.right - 0.01 && b.left < a.right - 0.01 &&
            a.top < b.bottom - 0.01 && b.top < a.bottom - 0.01;
          const width = window.innerWidth;
          const height = window.innerHeight;
          const outside = (b) => b.left < -0.01 || b.top < -0.01 || b.right > width + 0.01 ||
            b.bottom > height + 0.01;
          return {
            paint: box(document.getElementById('PaintBox1')),
            meter,
            hint,
            outside: controls.filter((el) => outside(box(el))).map((el) => el.id)
              .concat(outside(hint) ? ['the hint'] : []),
            covered: main.filter((el) => overlap(box(el), meter) || overlap(box(el), hint))
              .map((el) => el.id),
            unreachable: inputs.filter((el) => {
              const b = box(el);
              const found = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
              return !found || found.closest('[id]') !== el;
            }).map((el) => el.id),
            scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
          };
        });
        const scale = seen.paint.width / 800;
        const near = (a, b) => Math.abs(a - b) < 0.02;
        // Beside: its left edge right of the main window's; below: its top below it.
        const beside = near(seen.meter.left, seen.paint.left + (EXTENT.width + 8) * scale);
        const below = near(seen.meter.top, seen.paint.top + (EXTENT.height + 8) * scale);
        got.push([name, near(seen.meter.width, 256 * scale) && near(seen.paint.height,
          600 * scale), beside ? 'beside' : below ? 'below' : 'elsewhere', seen.outside,
        seen.covered, seen.unreachable,
        seen.scroll[0] <= viewport.width && seen.scroll[1] <= viewport.height]);
        want.push([name, true, place, [], [], [], true]);
        // As large as the viewport allows: one of the two edges is reached.
        const right = Math.max(seen.meter.right, seen.hint.right, seen.paint.left +
          EXTENT.width * scale);
        const bottom = Math.max(seen.meter.bottom, seen.hint.bottom, seen.paint.top +
          EXTENT.height * scale);
        assert.ok(scale === 1 || right > viewport.width - 12 || bottom > viewport.height - 12,
          `${name}: scale ${scale} leaves room (${right}, ${bottom})`);
      }
      assert.deepEqual(got, want);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });
});
