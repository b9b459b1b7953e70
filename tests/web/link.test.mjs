// The page's start state by link and its picture at the screen's own pixels, in a real
// browser: a table of links against the bars, the tick, the buttons shown and the notice of
// words left out; a link's picture against the native tool after the same commands; the
// canvas at density 2 and at the fit's scale against the tool's `scale`, and what holds
// between whole scales; `fit` and the key F.
//
// Environment as page.test.mjs: RAUMWOGEN_PAGE, RAUMWOGEN_BROWSER, RAUMWOGEN_RENDER.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, decodePng, differingPixels, launch, open, pageErrors, screenshot, status,
  until } from './browser.mjs';
import { EXTENT } from './design.mjs';

const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || 'build/web/raumwogen.html');
const pageUrl = pathToFileURL(pagePath).href;
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;
const webkit = browserName === 'webkit';


let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

const BARS = ['ScrollBar1', 'ScrollBar6', 'ScrollBar2', 'ScrollBar3', 'ScrollBar4', 'ScrollBar7'];

// What the page shows of its start state: the six bars' positions (speed, mass, the three
// rotations, zoom), the tick, which button of each pair is shown, and the notice.
function startState(page) {
  return page.evaluate((bars) => {
    const shown = (id) => document.getElementById(id).getClientRects().length > 0;
    const notice = document.getElementById('link-notice');
    return [bars.map((id) => Number(document.getElementById(id).getAttribute('aria-valuenow'))),
      document.getElementById('CheckBox2').getAttribute('aria-checked') === 'true',
      shown('Button9') ? 'orbiting' : 'resting', shown('Button5') ? 'paused' : 'running',
      notice.hidden ? '' : document.getElementById('link-notice-text').textContent];
  }, BARS);
}

const START = [800, 80, 60, 41, 20, 12];
const LEFT_OUT = 'Aus dem Link nicht übernommen:';

// Fragment, then the bars, the tick, the masses, the run and the notice it should give.
const LINKS = [
  ['no link', '', START, true, 'resting', 'running', ''],
  ['the language alone', '#lang=de', START, true, 'resting', 'running', ''],
  ['speed', '#speed=900', [900, 80, 60, 41, 20, 12], true, 'resting', 'running', ''],
  ['speed at its top', '#speed=1000', [1000, 80, 60, 41, 20, 12], true, 'resting', 'running', ''],
  ['speed below its range', '#speed=699', START, true, 'resting', 'running',
    `${LEFT_OUT} speed=699 (erlaubt: 700 … 1000)`],
  ['mass at its bottom', '#mass=10', [800, 10, 60, 41, 20, 12], true, 'resting', 'running', ''],
  ['mass above its range', '#mass=141', START, true, 'resting', 'running',
    `${LEFT_OUT} mass=141 (erlaubt: 10 … 140)`],
  ['orbit', '#orbit', START, true, 'orbiting', 'running', ''],
  ['grid off', '#grid=0', START, false, 'resting', 'running', ''],
  ['grid malformed', '#grid=off', START, true, 'resting', 'running',
    `${LEFT_OUT} grid=off (erlaubt: 0|1)`],
  ['rotate', '#rotate=-180,0,180', [800, 80, -180, 0, 180, 12], true, 'resting', 'running', ''],
  ['rotate escaped', '#rotate=10%2C20%2C30', [800, 80, 10, 20, 30, 12], true, 'resting',
    'running', ''],
  ['rotate short of a number', '#rotate=10,20', START, true, 'resting', 'running',
    `${LEFT_OUT} rotate=10,20 (erlaubt: X,Y,Z -180 … 180)`],
  ['zoom', '#zoom=5', [800, 80, 60, 41, 20, 5], true, 'resting', 'running', ''],
  ['zoom not a whole number', '#zoom=1.5', START, true, 'resting', 'running',
    `${LEFT_OUT} zoom=1.5 (erlaubt: 5 … 30)`],
  ['paused', '#paused', START, true, 'resting', 'paused', ''],
  ['an unknown word', '#wind=3', START, true, 'resting', 'running', `${LEFT_OUT} wind=3 (unbekannt)`],
  ['combined, for a worksheet', '#lang=de&speed=1000&mass=120&orbit&grid=0&rotate=30,10,0&zoom=15',
    [1000, 120, 30, 10, 0, 15], false, 'orbiting', 'running', ''],
  ['combined, two words bad', '#speed=900&mass=0&orbit&rotate=a,b,c&paused',
    [900, 80, 60, 41, 20, 12], true, 'orbiting', 'paused',
    `${LEFT_OUT} mass=0 (erlaubt: 10 … 140), rotate=a,b,c (erlaubt: X,Y,Z -180 … 180)`],
];

describe(`a start state by link in ${browserName}`, () => {
  test('a table of links: the bars, the tick, the buttons shown and the notice', async () => {
    const got = [];
    for (const [name, fragment] of LINKS) {
      const run = await open(browser, pageUrl + fragment);
      try {
        // A link's "Pause" comes once the first frame is shown.
        if (/paused/.test(fragment)) {
          await until(run.page, () => window.raumwogenStatus.state === 'waiting');
        }
        got.push([name, ...await startState(run.page), await pageErrors(run)]);
      } finally {
        await run.page.close();
      }
    }
    assert.deepEqual(got, LINKS.map(([name, , ...state]) => [name, ...state, []]));
  });

  test('probe=I,J opens the measuring window at that node; a node off the sheet is named',
    async () => {
      const cases = [
        ['a node while orbiting', '#probe=50,60&orbit', '(50, 60)', ''],
        ['a corner', '#probe=1,91', '(1, 91)', ''],
        ['off the sheet', '#probe=92,46', null, `${LEFT_OUT} probe=92,46 (erlaubt: I,J 1 … 91)`],
      ];
      const got = [];
      for (const [name, fragment] of cases) {
        const run = await open(browser, pageUrl + fragment);
        try {
          await until(run.page, () => window.raumwogenStatus.frames >= 1);
          got.push([name, ...await run.page.evaluate(() => {
            const form = document.getElementById('Form2');
            const probe = form && !form.hidden
              ? /\(\d+, \d+\)/.exec(document.getElementById('Form2-Label1').textContent) : null;
            const notice = document.getElementById('link-notice');
            return [probe ? probe[0] : null,
              notice && !notice.hidden ? document.getElementById('link-notice-text').textContent : ''];
          }), await pageErrors(run)]);
        } finally {
          await run.page.close();
        }
      }
      assert.deepEqual(got, cases.map(([name, , ...shown]) => [name, ...shown, []]));
    });

  test('"Link to this state" copies the state as a link that, opened, gives it again',
    async () => {
      // Given in another order than the link is written in, the speed at its start.
      const given = '#lang=de&probe=50,60&paused&zoom=15&rotate=30,10,0&grid=0&orbit&mass=120'
        + '&speed=800';
      const words = 'mass=120&orbit&grid=0&rotate=30,10,0&zoom=15&paused&probe=50,60&lang=de';
      const shown = async (page) => {
        await until(page, () => window.raumwogenStatus.state === 'waiting'
          && !document.getElementById('Form2').hidden);
        return [...await startState(page),
          /\(\d+, \d+\)/.exec(await page.evaluate(() =>
            document.getElementById('Form2-Label1').textContent))?.[0]];
      };
      const first = await open(browser, pageUrl + given);
      let copied, said, before;
      try {
        before = await shown(first.page);
        // What the page hands the clipboard, through either of its ways.
        await first.page.evaluate(() => {
          const keep = (text) => { window.rwCopied = text; };
          Object.defineProperty(navigator, 'clipboard', { configurable: true,
            value: { writeText: async (text) => keep(text) } });
          document.execCommand = () => { keep(document.activeElement.value); return true; };
        });
        await first.page.click('#Form2-Button9');
        await until(first.page, () => typeof window.rwCopied === 'string');
        copied = await first.page.evaluate(() => window.rwCopied);
        said = await first.page.evaluate(() =>
          document.getElementById('Form2-Label7').textContent);
        assert.deepEqual(await pageErrors(first), []);
      } finally {
        await first.page.close();
      }
      assert.equal(copied, `${pageUrl}#${words}`);
      assert.equal(said, 'Link kopiert');
      assert.deepEqual(before, [[800, 120, 30, 10, 0, 15], false, 'orbiting', 'paused', '',
        '(50, 60)']);
      const again = await open(browser, copied);
      try {
        assert.deepEqual(await shown(again.page), before);
        assert.deepEqual(await pageErrors(again), []);
      } finally {
        await again.page.close();
      }
    });

  test('the notice lies below the window, which fits above it; it closes', async () => {
    const { page } = await open(browser, `${pageUrl}#speed=5000`, { width: 1280, height: 800 });
    try {
      const boxes = () => page.evaluate(() => {
        const notice = document.getElementById('link-notice').getBoundingClientRect();
        const panel = document.getElementById('Panel2').getBoundingClientRect();
        return { noticeTop: notice.top, noticeHeight: notice.height, windowBottom: panel.bottom,
          height: window.innerHeight };
      });
      const seen = await boxes();
      assert.ok(seen.noticeHeight > 0 && seen.windowBottom <= seen.noticeTop + 0.01,
        JSON.stringify(seen));
      await page.click('#link-notice-close');
      await until(page, () => document.getElementById('link-notice').hidden);
      assert.equal((await startState(page))[4], '');
    } finally {
      await page.close();
    }
  });

  test('a link\'s picture is the native tool\'s after the same commands', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    const run = await open(browser,
      `${pageUrl}#speed=1000&mass=120&orbit&grid=0&rotate=30,10,0&zoom=15&paused`);
    const { page } = run;
    try {
      await until(page, () => window.raumwogenStatus.state === 'waiting');
      assert.equal((await status(page)).frames, 1);
      const native = toolPicture(['speed', '1000', 'mass', '120', 'cross-grid', 'off', 'angles',
        '30', '10', '0', 'zoom', '15', 'start-masses', 'frames', '1']);
      assert.equal(differingPixels(await canvasPixels(page), native), 0);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });
});

// The native tool's picture after `commands`.
function toolPicture(commands) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'raumwogen-link-'));
  try {
    const file = path.join(scratch, 'picture.png');
    execFileSync(render, [...commands, 'png', file]);
    return decodePng(readFileSync(file));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// The canvas's pixel size, and its size on the page in CSS pixels.
const canvasSize = (page) => page.evaluate(() => {
  const canvas = document.getElementById('PaintBox1');
  const box = canvas.getBoundingClientRect();
  return { width: canvas.width, height: canvas.height, shownWidth: box.width,
    shownHeight: box.height };
});

// Runs the page until `frames` frames, pauses it and returns the frames computed.
async function pauseAfter(page, frames) {
  await until(page, (n) => window.raumwogenStatus.frames >= n, frames, 60000);
  await page.click('#Button4');
  await until(page, () => window.raumwogenStatus.state === 'waiting');
  return (await status(page)).frames;
}

describe(`the picture at the screen's own pixels in ${browserName}`, () => {
  test('at density 1 and 1:1 the canvas is 800 × 600 and the tool\'s picture', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    const { page } = await open(browser, pageUrl, { width: 1280, height: 800 });
    try {
      const frames = await pauseAfter(page, 20);
      const size = await canvasSize(page);
      assert.deepEqual([size.width, size.height], [800, 600]);
      const native = toolPicture(['frames', String(frames)]);
      assert.equal(differingPixels(await canvasPixels(page), native), 0);
    } finally {
      await page.close();
    }
  });

  test('at density 2 the canvas is 1600 × 1200 and the tool\'s picture at scale 2, shown as it is',
    async (t) => {
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      // WebDriver sets no device scale factor: WebKit gets a browser of its own on a screen
      // of density 2.
      const dense = webkit ? await launch('webkit', { deviceScaleFactor: 2 }) : browser;
      const { page } = await open(dense, pageUrl, { width: 1280, height: 800,
        deviceScaleFactor: 2 });
      try {
        const frames = await pauseAfter(page, 20);
        const size = await canvasSize(page);
        assert.deepEqual([size.width, size.height, size.shownWidth, size.shownHeight],
          [1600, 1200, 800, 600]);
        const canvas = await canvasPixels(page);
        const native = toolPicture(['scale', '2', 'frames', String(frames)]);
        assert.deepEqual([native.width, native.height], [1600, 1200]);
        assert.equal(differingPixels(canvas, native), 0);
        const shown = await screenshot(page, { clip: { x: 0, y: 0, width: 800, height: 600 } });
        assert.deepEqual([shown.width, shown.height], [1600, 1200]);
        assert.equal(differingPixels(shown.data, native), 0);
      } finally {
        await page.close();
        if (dense !== browser) await dense.close();
      }
    });

  test('fitted to twice the size the canvas is the tool\'s picture at scale 2', async (t) => {
    if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
    // Room below the window for the line that tells what a tap on the drawing does, which
    // stands outside the window (at most 40 window pixels with its gap).
    const { page } = await open(browser, `${pageUrl}#fit`,
      { width: 2 * EXTENT.width, height: 2 * (EXTENT.height + 40) });
    try {
      await until(page, () => document.getElementById('PaintBox1').width === 1600);
      const frames = await pauseAfter(page, 20);
      const size = await canvasSize(page);
      assert.deepEqual([size.width, size.height], [1600, 1200]);
      assert.ok(Math.abs(size.shownWidth - 1600) < 0.02, `shown ${size.shownWidth} wide`);
      const native = toolPicture(['scale', '2', 'frames', String(frames)]);
      assert.equal(differingPixels(await canvasPixels(page), native), 0);
    } finally {
      await page.close();
    }
  });

  // Between whole scales the canvas has the screen's pixels to the nearest one, and its
  // lines are whole pixels of pure blue on white, as wide as the nearest whole number of
  // pixels (at least 1): nothing smeared, nothing faint.
  for (const [name, viewport, fragment] of [
    ['fitted down to a laptop\'s 1366 × 625', { width: 1366, height: 625 }, ''],
    ['fitted up to a projector\'s 1920 × 1080', { width: 1920, height: 1080 }, '#fit'],
  ]) {
    test(`between whole scales, ${name}: the screen's pixels, pure blue on white`, async () => {
      const { page } = await open(browser, pageUrl + fragment, viewport);
      try {
        const scale = Math.min(fragment ? Infinity : 1, viewport.width / EXTENT.width,
          viewport.height / EXTENT.height);
        await until(page, (w) => document.getElementById('PaintBox1').width === w,
          Math.round(800 * scale));
        await pauseAfter(page, 10);
        const size = await canvasSize(page);
        assert.deepEqual([size.width, size.height], [Math.round(800 * scale),
          Math.round(600 * scale)]);
        const pixels = await canvasPixels(page);
        let other = 0;
        let blue = 0;
        for (let i = 0; i < pixels.length; i += 4) {
          const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
          if (r === 0 && g === 0 && b === 255) ++blue;
          else if (r !== 255 || g !== 255 || b !== 255) ++other;
        }
        assert.equal(other, 0);
        assert.ok(blue > 20000 * scale, `${blue} blue pixels`);
      } finally {
        await page.close();
      }
    });
  }
});

describe(`fit and the key F in ${browserName}`, () => {
  test('fit at 1920 × 1080 fills the height; F goes back to 1:1 and again to the fit',
    async () => {
      const { page } = await open(browser, `${pageUrl}#fit`, { width: 1920, height: 1080 });
      try {
        const scale = Math.min(1920 / EXTENT.width, 1080 / EXTENT.height);
        const shown = () => page.evaluate(() => {
          const paint = document.getElementById('PaintBox1').getBoundingClientRect();
          const panel = document.getElementById('Panel1').getBoundingClientRect();
          return [paint.width, paint.height, panel.right, panel.bottom];
        });
        const near = (a, b) => Math.abs(a - b) < 0.05;
        await until(page, (w) => document.getElementById('PaintBox1').width === w,
          Math.round(800 * scale));
        const fittedUp = await shown();
        assert.ok(near(fittedUp[3], 1080) && fittedUp[2] <= 1920.05 &&
          near(fittedUp[1], 600 * scale), JSON.stringify(fittedUp));
        await page.keyboard.press('f');
        await until(page, () => document.getElementById('PaintBox1').width === 800);
        const oneToOne = await shown();
        assert.ok(near(oneToOne[0], 800) && near(oneToOne[3], EXTENT.height),
          JSON.stringify(oneToOne));
        await page.keyboard.press('f');
        await until(page, (w) => document.getElementById('PaintBox1').width === w,
          Math.round(800 * scale));
        assert.ok(near((await shown())[3], 1080));
      } finally {
        await page.close();
      }
    });
});
