// The window as a web page, in a real browser: every control at its place with its font,
// colour and text, the loop (frames, pause, redraws while paused, the end), the keyboard,
// failures, the same pixels as the native tool, no network and no work while paused.
//
// Chromium and Firefox run through puppeteer, WebKit through WebDriver behind the same few
// calls (webkit.mjs); where WebDriver cannot do what puppeteer does, the test says so, and
// one that cannot be done at all is reported as skipped with the reason.
//
// Environment: RAUMWOGEN_PAGE (raumwogen.html), RAUMWOGEN_BROWSER (chromium, firefox or webkit),
// RAUMWOGEN_RENDER (the native raumwogen-render, for the pixels), RAUMWOGEN_SCREENSHOT
// (optional: where to write a screenshot of the page at work).
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { browserCpuSeconds, canvasHash, canvasPixels, differingPixels, finger, launch, nativePicture,
  open, pageErrors, problems, screenshot, status, until } from './browser.mjs';
import { BARS, CONTROLS, EXTENT } from './design.mjs';

const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || 'build/web/raumwogen.html');
const pageUrl = pathToFileURL(pagePath).href;
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;
const shot = process.env.RAUMWOGEN_SCREENSHOT;
// RAUMWOGEN_ALONE=1: ctest runs this file's processor-time test by itself (web_idle_<engine>),
// as other tests' load would count against the paused page.
const alone = process.env.RAUMWOGEN_ALONE === '1';
const webkit = browserName === 'webkit';

// Text, pixel height, bold, colour (push buttons keep black button text).
const TEXTS = [
  ['Label1', 'Umlaufgeschwindigkeit', 13, true, 'rgb(255, 255, 255)'],
  ['Label3', 'Masse', 13, true, 'rgb(255, 255, 255)'],
  ['Label2', 'klein', 13, false, 'rgb(255, 255, 255)'],
  ['Label4', 'groß', 13, false, 'rgb(255, 255, 255)'],
  ['Label7', 'groß', 13, false, 'rgb(255, 255, 255)'],
  ['Label8', 'klein', 13, false, 'rgb(255, 255, 255)'],
  ['Button1', 'Null', 13, true, 'rgb(0, 0, 0)'],
  ['Button4', 'Pause', 13, true, 'rgb(0, 0, 0)'],
  ['Button5', 'Weiter', 13, true, 'rgb(0, 0, 0)'],
  ['Button8', 'Massen bewegen', 13, true, 'rgb(0, 0, 0)'],
  ['Button9', 'Massen stoppen', 13, true, 'rgb(0, 0, 0)'],
  ['Button6', 'Infobox schließen', 13, true, 'rgb(0, 0, 0)'],
  ['Label5', 'Zoom', 13, true, 'rgb(255, 255, 255)'],
  ['Label6', 'Drehen', 13, true, 'rgb(255, 255, 255)'],
  ['Label11', 'graphische Darstellung', 13, true, 'rgb(255, 255, 255)'],
  ['Button7', 'Rücksetzen', 11, true, 'rgb(0, 0, 0)'],
  ['CheckBox2', 'Kreuzgitter', 13, true, 'rgb(255, 255, 255)'],
  ['Button3', 'Ende', 13, true, 'rgb(0, 0, 0)'],
  ['Button2', 'Info', 13, true, 'rgb(0, 0, 0)'],
];

const TAB_ORDER = ['ScrollBar6', 'Button1', 'Button4', 'Button8', 'ScrollBar2', 'ScrollBar3',
  'ScrollBar4', 'Button7', 'ScrollBar7', 'CheckBox2', 'Button3', 'Button2', 'ScrollBar1'];

// The English window's texts (src/ui/unit1_texts.cpp), by control.
const ENGLISH = {
  Label1: 'Orbital speed', Label3: 'Mass', Label2: 'small', Label4: 'large', Label7: 'large',
  Label8: 'small', Button1: 'Reset', Button4: 'Pause', Button5: 'Continue',
  Button8: 'Move masses', Button9: 'Stop masses', Button6: 'Close info box', Label5: 'Zoom',
  Label6: 'Rotate', Label11: 'Graphical display', Button7: 'Reset view', CheckBox2: 'Cross grid',
  Button3: 'Exit', Button2: 'Info',
};

// For each row of TEXTS: the control's text, its font and colour, and whether the text
// lies inside the control (hidden controls are shown for the moment of measuring).
function textsOf(page) {
  return page.evaluate((rows) => rows.map(([name]) => {
    const el = document.getElementById(name);
    const caption = el.querySelector('.rw-caption') || el;
    const style = getComputedStyle(caption);
    const holder = el.parentElement;
    const wasHidden = holder.hidden;
    const wasSelf = el.hidden;
    holder.hidden = false;
    el.hidden = false;
    const range = document.createRange();
    range.selectNodeContents(caption);
    const text = range.getBoundingClientRect();
    const box = el.getBoundingClientRect();
    const inside = text.left >= box.left && text.right <= box.right &&
      text.top >= box.top && text.bottom <= box.bottom;
    holder.hidden = wasHidden;
    el.hidden = wasSelf;
    return [name, caption.textContent, parseFloat(style.fontSize), style.fontWeight === '700',
      style.color, style.fontFamily.split(',')[0].replace(/"/g, ''), inside];
  }), TEXTS);
}

let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

const focused = (page) => page.evaluate(() => document.activeElement.id);
const position = (page, name) => page.evaluate(
  (id) => Number(document.getElementById(id).getAttribute('aria-valuenow')), name);
const shown = (page, name) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return el.getClientRects().length > 0;
}, name);
async function pause(page) {
  await page.click('#Button4');
  await until(page, () => window.raumwogenStatus.state === 'waiting');
}
async function frameCount(page) {
  return (await status(page)).frames;
}
// How long a press on a scroll bar's arrow or trough is held before it repeats.
const REPEAT_DELAY = 400;

// Runs `act` and returns how long the page saw the longest press in it held down, in
// milliseconds.
async function heldFor(page, act) {
  await page.evaluate(() => {
    window.rwHeld = 0;
    window.rwPress = (event) => {
      if (event.type === 'pointerdown') window.rwDownAt = performance.now();
      else window.rwHeld = Math.max(window.rwHeld, performance.now() - window.rwDownAt);
    };
    window.addEventListener('pointerdown', window.rwPress, true);
    window.addEventListener('pointerup', window.rwPress, true);
  });
  await act();
  return page.evaluate(() => {
    window.removeEventListener('pointerdown', window.rwPress, true);
    window.removeEventListener('pointerup', window.rwPress, true);
    return Math.round(window.rwHeld);
  });
}

// Drags the thumb of the bar `name` by `by` pixels down with the mouse: the middle of the
// thumb on the screen before and after.
async function dragThumbDown(page, name, by) {
  const middle = () => page.evaluate((id) => {
    const t = document.querySelector(`#${id} .rw-thumb`).getBoundingClientRect();
    return { x: t.left + t.width / 2, y: t.top + t.height / 2 };
  }, name);
  const before = await middle();
  await page.mouse.move(before.x, before.y);
  await page.mouse.down();
  await page.mouse.move(before.x, before.y + by, { steps: 5 });
  await page.mouse.up();
  await settle(page);
  return { before, after: await middle() };
}
// Lets the page run a few animation frames of its own.
const settle = (page) => page.evaluate(() => new Promise((done) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50)));
}));

describe(`the page in ${browserName}`, () => {
  let run;
  before(async () => { run = await open(browser, pageUrl); });
  after(async () => { await run.page.close(); });

  test('one file of at most 1.5 MB that may load nothing but what it holds', async () => {
    assert.ok(statSync(pagePath).size <= 1.5 * 1024 * 1024, `${statSync(pagePath).size} bytes`);
    const policy = await run.page.$eval('meta[http-equiv="Content-Security-Policy"]',
      (meta) => meta.content);
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /https?:|\*/);
    const icon = await run.page.$eval('link[rel~="icon"]', (link) => link.href);
    assert.match(icon, /^data:image\/png;base64,/);
  });

  test('opens running, the mesh drawn, the focus on the speed bar', async () => {
    const { page } = run;
    assert.equal(await page.title(), 'Raumwogen');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.equal(await focused(page), 'ScrollBar1');
    const first = await frameCount(page);
    await until(page, (n) => window.raumwogenStatus.frames > n + 5, first);
    const s = await status(page);
    assert.equal(s.state, 'running');
    // The document's count is the first frame's while the page runs (it follows changes of
    // state, not every frame).
    assert.equal(s.dataFrames >= 1 && s.dataFrames <= s.frames, true);
    // A compute time for every frame, for the speed measurement. A browser's clock may tick
    // in whole milliseconds (Firefox's, for a page that is not cross-origin isolated), and
    // a frame shorter than that can read 0; all of them cannot.
    const times = await page.evaluate(() => window.raumwogenStatus.frameTimes());
    assert.ok(times.length >= Math.min(s.frames, 1024), `${times.length} times`);
    assert.ok(times.every((ms) => Number.isFinite(ms) && ms >= 0), `times ${times}`);
    assert.ok(times.some((ms) => ms > 0), 'the frames take some time');
    const pixels = await canvasPixels(page);
    let blue = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      if (pixels[i] === 0 && pixels[i + 1] === 0 && pixels[i + 2] === 255) ++blue;
    }
    assert.ok(blue > 1000, `${blue} blue pixels`);
    assert.equal(pixels.length, 800 * 600 * 4);
  });

  test('every control at its place and size, with its parent and visibility', async () => {
    const got = await run.page.evaluate((rows) => rows.map(([name]) => {
      const el = document.getElementById(name);
      const holder = el.parentElement;
      const visible = !el.hidden;
      // Hidden controls have no boxes: shown for a moment, within this one task.
      const hidden = [el, holder].filter((node) => node.hidden);
      hidden.forEach((node) => { node.hidden = false; });
      const b = el.getBoundingClientRect();
      const o = holder.getBoundingClientRect();
      hidden.forEach((node) => { node.hidden = true; });
      return [name, holder.id, b.left - o.left, b.top - o.top, b.width, b.height, visible];
    }), CONTROLS);
    assert.deepEqual(got, CONTROLS);
    const form = await run.page.evaluate(() => {
      const box = document.getElementById('Form1').getBoundingClientRect();
      return [box.left, box.top, box.width, box.height, document.getElementById('Form1')
        .children.length];
    });
    assert.deepEqual(form, [0, 0, 1024, 768, 6]);
  });

  test('texts, fonts and colours as the design gives them, each text inside its control',
    async () => {
      assert.deepEqual(await textsOf(run.page), TEXTS.map((row) => [...row, 'Liberation Sans', true]));
      assert.equal(await run.page.evaluate(() => document.fonts.check('bold 13px "Liberation Sans"')
        && document.fonts.check('11px "Liberation Sans"')), true);
    });

  test('the colours on the screen: window, panels, labels, the white picture below', async () => {
    const picture = await screenshot(run.page);
    const at = (x, y) => {
      const i = 4 * (y * picture.width + x);
      return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
    };
    const window = [89, 89, 89];
    const panel = [78, 78, 78];
    const points = [
      ['window right of the panels', 1020, 300, window],
      ['window below the panels', 500, 760, window],
      ['gap below the drawing area', 400, 602, window],
      ['gap right of the drawing area', 802, 300, window],
      ['gap between view and program panel', 900, 388, window],
      ['run panel', 460, 700, panel],
      ['view panel', 1000, 200, panel],
      ['program panel', 900, 500, panel],
      ['label on the run panel', 16 + 159, 604 + 36 + 14, panel],
      ['drawing area, corner', 2, 2, [255, 255, 255]],
    ];
    assert.deepEqual(points.map(([name, x, y]) => [name, at(x, y)]),
      points.map(([name, , , colour]) => [name, colour]));
  });

  test('scroll bars: orientation, range and start position', async () => {
    const got = await run.page.evaluate((rows) => rows.map(([name]) => {
      const el = document.getElementById(name);
      return [name, el.getAttribute('aria-orientation'), Number(el.getAttribute('aria-valuemin')),
        Number(el.getAttribute('aria-valuemax')), Number(el.getAttribute('aria-valuenow'))];
    }), BARS);
    assert.deepEqual(got, BARS);
  });

  test('Tab and Shift+Tab in the window\'s tab order; Button6 only while the info is open',
    async () => {
      const { page } = run;
      // The keys are typed ahead, all at once; each goes where the ones before it moved the
      // focus to.
      const walk = async (count, back) => {
        await page.evaluate(() => {
          if (!window.visited) {
            document.addEventListener('focusin', (e) => window.visited.push(e.target.id));
          }
          window.visited = [];
        });
        if (back) await page.keyboard.down('Shift');
        for (let i = 0; i < count; ++i) await page.keyboard.press('Tab');
        if (back) await page.keyboard.up('Shift');
        await until(page, (n) => window.visited.length >= n, count);
        return page.evaluate(() => window.visited);
      };
      await page.focus('#ScrollBar1');
      assert.deepEqual(await walk(TAB_ORDER.length, false), TAB_ORDER);
      // WebKitGTK's WebDriver sends Tab with Shift held as the key "Unidentified" (the
      // toolkit's left tab): there only the way forward is walked.
      if (!webkit) {
        assert.deepEqual(await walk(TAB_ORDER.length, true),
          [...TAB_ORDER].reverse().slice(1).concat('ScrollBar1'));
      }
      await page.click('#Button2');
      await until(page, () => !document.getElementById('Panel5').hidden);
      await page.focus('#ScrollBar1');
      const open = [...TAB_ORDER];
      open.splice(open.indexOf('ScrollBar2'), 0, 'Button6');
      assert.deepEqual(await walk(open.length, false), open);
      await page.click('#Button6');
      await until(page, () => document.getElementById('Panel5').hidden);
    });

  test('Pause freezes the mesh, Weiter moves it on; the masses orbit', async () => {
    const { page } = run;
    await page.click('#Button8');
    await until(page, () => !document.getElementById('Button9').hidden);
    await settle(page);
    const before = await canvasHash(page);
    await settle(page);
    assert.notEqual(await canvasHash(page), before, 'the mesh moves');
    await pause(page);
    assert.deepEqual([await shown(page, 'Button4'), await shown(page, 'Button5')], [false, true]);
    const paused = await status(page);
    assert.equal(paused.dataFrames, paused.frames, 'the document counts the frames at a pause');
    const frozen = await canvasHash(page);
    await new Promise((done) => setTimeout(done, 300));
    assert.equal((await status(page)).frames, paused.frames);
    assert.equal(await canvasHash(page), frozen);
    await page.click('#Button5');
    await until(page, (n) => window.raumwogenStatus.frames > n + 2, paused.frames);
    assert.deepEqual([await shown(page, 'Button4'), await shown(page, 'Button5')], [true, false]);
  });

  test('while paused the rotation bars redraw at once: arrows, trough, thumb and keys',
    async () => {
      const { page } = run;
      await pause(page);
      const frames = (await status(page)).frames;
      const box = await page.evaluate(() => {
        const b = document.getElementById('ScrollBar2').getBoundingClientRect();
        return { x: b.left + b.width / 2, top: b.top, bottom: b.bottom };
      });
      // Each action and the position it leaves; a click focuses the bar for the keys. A move
      // draws once, at once, and a bar that does not move draws nothing.
      const steps = [
        ['down arrow', () => page.click('#ScrollBar2 .rw-last'), 61],
        ['up arrow', () => page.click('#ScrollBar2 .rw-first'), 60],
        ['trough below the thumb', () => page.mouse.click(box.x, box.bottom - 20), 61],
        ['trough above the thumb', () => page.mouse.click(box.x, box.top + 20), 60],
        ['Down key', () => page.keyboard.press('ArrowDown'), 61],
        ['Right key', () => page.keyboard.press('ArrowRight'), 62],
        ['Up key', () => page.keyboard.press('ArrowUp'), 61],
        ['Left key', () => page.keyboard.press('ArrowLeft'), 60],
        ['End', () => page.keyboard.press('End'), 180],
        ['Down key at the maximum', () => page.keyboard.press('ArrowDown'), 180],
        ['Up key from the maximum', () => page.keyboard.press('ArrowUp'), 179],
        ['Home', () => page.keyboard.press('Home'), -180],
        ['Up key at the minimum', () => page.keyboard.press('ArrowUp'), -180],
      ];
      const got = [];
      const want = [];
      let last = 60;
      for (const [name, act, expected] of steps) {
        const was = await status(page);
        const picture = await canvasHash(page);
        await act();
        await settle(page);
        const drew = (await status(page)).draws - was.draws;
        const changed = picture !== await canvasHash(page);
        got.push([name, await position(page, 'ScrollBar2'), drew, changed]);
        want.push([name, expected, expected === last ? 0 : 1, expected !== last]);
        last = expected;
      }
      assert.deepEqual(got, want);
      // A drag of the thumb: it follows the pointer, down is towards the maximum.
      await page.keyboard.press('Home');
      await settle(page);
      const thumb = await dragThumbDown(page, 'ScrollBar2', 90);
      const dragged = await position(page, 'ScrollBar2');
      assert.ok(dragged > -40 && dragged < 40, `dragged to ${dragged}`);
      assert.ok(Math.abs(thumb.after.y - (thumb.before.y + 90)) <= 2,
        'the thumb stays under the pointer');
      await page.click('#Button7');  // "Rücksetzen"
      await settle(page);
      assert.deepEqual(await Promise.all(['ScrollBar2', 'ScrollBar3', 'ScrollBar4', 'ScrollBar7']
        .map((name) => position(page, name))), [60, 41, 20, 12]);
      assert.equal((await status(page)).frames, frames, 'no frame computed while paused');
    });

  test('buttons and the check box: mouse and space; Enter presses nothing', async () => {
    const { page } = run;
    assert.equal((await status(page)).state, 'waiting');
    const draws = (await status(page)).draws;
    await page.click('#CheckBox2');
    await settle(page);
    assert.equal(await page.$eval('#CheckBox2', (el) => el.getAttribute('aria-checked')), 'false');
    assert.equal((await status(page)).draws, draws + 1);
    await page.focus('#CheckBox2');
    await page.keyboard.press(' ');
    await settle(page);
    assert.equal(await page.$eval('#CheckBox2', (el) => el.getAttribute('aria-checked')), 'true');
    assert.equal((await status(page)).draws, draws + 2);
    await page.focus('#Button5');  // "Weiter"
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal((await status(page)).state, 'waiting');
    await page.keyboard.press(' ');
    await until(page, () => window.raumwogenStatus.state === 'running');
    // "Weiter" hid itself while it had the focus: the focus went on in the tab order.
    assert.equal(await focused(page), 'Button9');
    await page.keyboard.press(' ');  // "Massen stoppen"
    await until(page, () => !document.getElementById('Button8').hidden);
    await page.focus('#Button4');
    await page.keyboard.press(' ');  // "Pause"
    await until(page, () => window.raumwogenStatus.state === 'waiting');
  });

  test('Info covers the drawing area with the picture; "Infobox schließen" uncovers it',
    async () => {
      const { page } = run;
      const top = () => page.evaluate(() => document.elementFromPoint(400, 300).closest('[id]').id);
      assert.equal(await top(), 'PaintBox1');
      await page.click('#Button2');
      await until(page, () => document.querySelector('#Image2 img')?.complete);
      assert.equal(await top(), 'Image2');
      assert.deepEqual(await page.$eval('#Image2 img', (img) => [img.naturalWidth,
        img.naturalHeight]), [734, 538]);
      await page.click('#Button6');
      await until(page, () => document.getElementById('Panel5').hidden);
      assert.equal(await top(), 'PaintBox1');
    });

  test('Null ends the pause and starts again from time 0', async () => {
    const { page } = run;
    const frames = (await status(page)).frames;
    await page.click('#Button1');
    await until(page, (n) => window.raumwogenStatus.frames > n + 2, frames);
    assert.deepEqual([await shown(page, 'Button4'), await shown(page, 'Button5')], [true, false]);
    if (shot) {
      await page.click('#Button8');
      await until(page, (n) => window.raumwogenStatus.frames > n + 240, frames, 60000);
      await page.screenshot({ path: shot });
    }
  });

  test('Ende: no frame follows, the page says that the program has ended', async () => {
    const { page } = run;
    await page.click('#Button3');
    await until(page, () => window.raumwogenStatus.state === 'ended');
    const frames = (await status(page)).frames;
    await settle(page);
    await new Promise((done) => setTimeout(done, 200));
    assert.equal((await status(page)).frames, frames);
    assert.equal(await shown(page, 'ended'), true);
    assert.equal(await shown(page, 'raumwogen'), false);
    assert.match(await page.$eval('#ended', (el) => el.textContent), /Raumwogen wurde beendet\./);
    assert.equal(await focused(page), 'restart');
  });

  test('no console error, no request beyond the page itself', async () => {
    assert.deepEqual(await problems(run), { errors: [], requests: [] });
  });
});

// The build's version as the top CMakeLists.txt gives it, and the licence's copyright line.
const sourceFile = (file) => readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8');
const VERSION = /^project\(Raumwogen VERSION (\d+\.\d+\.\d+)/m
  .exec(sourceFile('CMakeLists.txt'))[1];
const COPYRIGHT = sourceFile('LICENSE').split('\n').find((line) => line.startsWith('Copyright'));

// What the notices at the top of the page must hold: the copyright lines of what it embeds
// and the licences they name.
const NOTICE_LINES = [
  'MIT License',
  'Copyright: (C) 2007 Red Hat, Inc. All rights reserved.',
  '(a) As a special exception, if you create a document which uses this font, and',
  'Copyright (c) 2010-2022 The Emscripten Authors',
  'Copyright © 2005-2020 Rich Felker, et al.',
  'SPDX: Apache-2.0 WITH LLVM-exception',
  'As an exception, if, as a result of your compiling your source code, portions',
  'dlmalloc, written by Doug Lea and released to the public domain',
  'Copyright (c) 2017 Sean Barrett',
  'GNU GENERAL PUBLIC LICENSE',
  'Version 2, June 1991',
  'TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION',
];

describe(`the page's version and notices in ${browserName}`, () => {
  // The version the page names and its info picture's text alternative, in a language.
  async function versionShown(url) {
    const run = await open(browser, url);
    const { page } = run;
    try {
      await page.click('#Button2');
      await until(page, () => document.querySelector('#Image2 img')?.complete);
      const shown = await page.evaluate(() => ({
        version: document.querySelector('meta[name="version"]').content,
        alt: document.querySelector('#Image2 img').alt,
        title: document.title,
      }));
      assert.deepEqual(await pageErrors(run), []);
      return shown;
    } finally {
      await page.close();
    }
  }

  for (const [language, url, start] of [
    ['German', pageUrl, 'Das Programm berechnet'],
    ['English', `${pageUrl}#lang=en`, 'The program computes']]) {
    test(`the build's version in the page and in the info picture's text (${language})`,
      async () => {
        const { version, alt, title } = await versionShown(url);
        assert.equal(version, VERSION);
        assert.ok(alt.startsWith(start), alt);
        assert.ok(alt.endsWith(` (Raumwogen ${VERSION})`), alt);
        // The window's caption stays the program's name alone.
        assert.equal(title, 'Raumwogen');
      });
  }

  test('the licence and the notices of what the page embeds, in one comment at its top',
    async () => {
      const run = await open(browser, pageUrl);
      const { page } = run;
      try {
        const found = await page.evaluate(() => {
          const comments = [...document.head.childNodes]
            .filter((node) => node.nodeType === Node.COMMENT_NODE);
          const title = document.querySelector('title');
          return comments.map((node) => ({ text: node.data,
            beforeTitle: Boolean(node.compareDocumentPosition(title) &
              Node.DOCUMENT_POSITION_FOLLOWING) }));
        });
        assert.equal(found.length, 1, 'one comment in the head');
        const [{ text, beforeTitle }] = found;
        assert.ok(beforeTitle, 'the comment comes before the title');
        assert.ok(text.startsWith(`\nRaumwogen ${VERSION}: MIT License`), text.slice(0, 80));
        for (const line of [COPYRIGHT, ...NOTICE_LINES]) {
          assert.ok(text.includes(line), `the notices lack "${line}"`);
        }
        // Nothing in the text could end the comment early; the desktop's Qt is not in the page.
        assert.ok(!text.includes('--'), 'a "--" in the notices');
        assert.ok(text.includes('software- -to make sure'), 'the GPL\'s "--" is escaped');
        assert.ok(!text.includes('The Qt Company'));
        assert.equal(await page.evaluate(() => document.title), 'Raumwogen');
      } finally {
        await page.close();
      }
    });
});

// A page of its own: in WebKit every page the tests open is the one window sent to another
// address.
describe(`the page in English in ${browserName}`, () => {
  test('in English: the same fonts and colours, each text inside its control', async () => {
    const run = await open(browser, `${pageUrl}#lang=en`);
    const { page } = run;
    try {
      assert.deepEqual(await textsOf(page), TEXTS.map(([name, , ...style]) => [name,
        ENGLISH[name], ...style, 'Liberation Sans', true]));
      // The labels at the bars' ends size themselves to the longer words; nothing else moves.
      const widths = await page.evaluate((rows) => rows.map(([name]) => {
        const el = document.getElementById(name);
        return el.getClientRects().length ? el.getBoundingClientRect().width : null;
      }), CONTROLS);
      assert.deepEqual(widths, CONTROLS.map(([name, parent, , , width, , visible]) => {
        if (!visible || parent === 'Panel5') return null;
        return /^Label[2478]$/.test(name) ? 34 : width;
      }));
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await page.close();
    }
  });
});

// Fragments of the address and the language the page then runs in: what names no language
// the page has, or is no language tag at all, leaves it in the browser's (German here).
const FRAGMENTS = [
  ['a lone percent sign', '#lang=%', 'de'],
  ['an escape cut short', '#lang=%E0%A4%A', 'de'],
  ['an escape that is no UTF-8', '#lang=%FF', 'de'],
  ['a language the page lacks', '#lang=xx', 'de'],
  ['an empty name', '#lang=', 'de'],
  ['a very long name', `#lang=${'e'.repeat(100000)}`, 'de'],
  ['a very long run of percent signs', `#lang=${'%'.repeat(100000)}`, 'de'],
  ['no name at all', '#%', 'de'],
  ['English, escaped', '#lang=%65n', 'en'],
  ['English with a region, after another parameter', '#view=1&lang=EN-gb', 'en'],
];
// What the page shows of its language: the document's, the window's own text, the notices'.
const languageShown = (page) => page.evaluate(() => [document.body.dataset.state,
  document.documentElement.lang, document.querySelector('#Button1 .rw-caption').textContent,
  document.getElementById('restart').textContent, document.getElementById('failure').hidden]);
const LANGUAGE_SHOWN = { de: ['Null', 'Neu starten'], en: ['Reset', 'Start again'] };

describe(`the page's address in ${browserName}`, () => {
  test('opened with any fragment, the page runs in the language it names or in the browser\'s',
    async () => {
      const got = [];
      for (const [name, fragment] of FRAGMENTS) {
        try {
          const run = await open(browser, pageUrl + fragment);
          try {
            got.push([name, ...await languageShown(run.page), await pageErrors(run)]);
          } finally {
            await run.page.close();
          }
        } catch (error) {
          got.push([name, `does not start: ${String(error.message).split('\n')[0]}`]);
        }
      }
      assert.deepEqual(got, FRAGMENTS.map(([name, , language]) => [name, 'running', language,
        ...LANGUAGE_SHOWN[language], true, []]));
    });

  test('a fragment that names no language the page has, set while it runs, leaves it running',
    async () => {
      const run = await open(browser, pageUrl);
      const { page } = run;
      try {
        const got = [];
        for (const [name, fragment] of FRAGMENTS.filter(([, , language]) => language === 'de')) {
          const frames = await frameCount(page);
          await page.evaluate((hash) => { location.hash = hash; }, fragment);
          await settle(page);
          let running = true;
          try {
            await until(page, (n) => window.raumwogenStatus.frames > n + 2, frames);
          } catch {
            running = false;
          }
          got.push([name, running, ...await languageShown(page)]);
        }
        assert.deepEqual(got, FRAGMENTS.filter(([, , language]) => language === 'de')
          .map(([name]) => [name, true, 'running', 'de', ...LANGUAGE_SHOWN.de, true]));
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await page.close();
      }
    });
});

describe(`the page's pixels in ${browserName}`, () => {
  // The page holds two programs, with WebAssembly's SIMD and without, and starts the first
  // where the browser has SIMD (every browser tested here), the other one elsewhere.
  for (const build of ['simd', 'scalar']) {
    test(`after N frames with no input the canvas is the native tool's picture (${build})`,
      async (t) => {
        if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
        if (build === 'scalar' && browserName === 'webkit') {
          return t.skip('WebDriver runs no script before the page\'s own');
        }
        const run = await open(browser, pageUrl, undefined, undefined, build === 'scalar');
        const { page } = run;
        try {
          assert.equal(await page.evaluate(() => window.raumwogenBuild), build);
          // Long enough for the waves to have spread over the sheet.
          await until(page, () => window.raumwogenStatus.frames >= 300, undefined, 60000);
          await pause(page);
          const frames = (await status(page)).frames;
          const canvas = await canvasPixels(page);
          const native = nativePicture(render, frames);
          assert.deepEqual([native.width, native.height], [800, 600]);
          const differing = differingPixels(canvas, native);
          assert.equal(differing, 0, `${differing} of 480000 pixels differ after ${frames} frames`);
          assert.deepEqual(await pageErrors(run), []);
        } finally {
          await page.close();
        }
      });
  }

  // The picture is drawn at the screen's own pixels (tests/web/link.test.mjs holds it to the
  // tool's picture at scale 2): the screen shows each canvas pixel as it is.
  test('on a screen of density 2 the canvas has the screen\'s pixels and shows them as they are',
    async () => {
      // WebDriver sets no device scale factor: WebKit gets a browser of its own on a screen
      // of density 2.
      const dense = webkit ? await launch('webkit', { deviceScaleFactor: 2 }) : browser;
      const { page } = await open(dense, pageUrl, { width: 1024, height: 768,
        deviceScaleFactor: 2 });
      try {
        await until(page, () => document.getElementById('PaintBox1').width === 1600);
        await pause(page);
        const canvas = await canvasPixels(page);
        const size = await page.evaluate(() => {
          const c = document.getElementById('PaintBox1');
          return [c.width, c.height];
        });
        assert.deepEqual(size, [1600, 1200]);
        const picture = await screenshot(page, { clip: { x: 0, y: 0, width: 800, height: 600 } });
        assert.deepEqual([picture.width, picture.height], [1600, 1200]);
        assert.equal(differingPixels(picture.data, { data: canvas }), 0);
      } finally {
        await page.close();
        if (dense !== browser) await dense.close();
      }
    });
});

describe(`the page's failures and waits in ${browserName}`, () => {
  test('paused, the page does no work',
    { skip: !alone && 'measured with the machine to itself, as web_idle_<engine>' }, async (t) => {
    const { page } = await open(browser, pageUrl);
    try {
      await pause(page);
      await new Promise((done) => setTimeout(done, 500));
      if (browserName === 'chromium') {
        // Task time is wall time: on an idle machine the paused page takes about 5 ms in 4 s,
        // with every CPU busy elsewhere about 20 ms and once 64 ms; running, about 750 ms.
        const before = (await page.metrics()).TaskDuration;
        await new Promise((done) => setTimeout(done, 4000));
        const spent = (await page.metrics()).TaskDuration - before;
        assert.ok(spent < 0.15, `${(spent * 1000).toFixed(1)} ms of tasks in 4 s while paused`);
      } else {
        // Firefox reports no task times to puppeteer, WebKit none to WebDriver: count the
        // CPU time of all the browser's processes instead, against what it spends with a
        // blank page in front (in WebKit the same window on about:blank). (Running, the
        // page takes about 1.9 s in 4 s in Firefox here; the blank browser 0.2 s.)
        const cpuIn4s = async () => {
          const before = browserCpuSeconds(browser);
          await new Promise((done) => setTimeout(done, 4000));
          return browserCpuSeconds(browser) - before;
        };
        const spent = await cpuIn4s();
        const blank = await browser.newPage();
        const idle = await cpuIn4s();
        await blank.close();
        t.diagnostic(`${(spent * 1000).toFixed(0)} ms of CPU in 4 s paused, ` +
          `${(idle * 1000).toFixed(0)} ms blank`);
        assert.ok(spent < idle + 0.25,
          `${(spent * 1000).toFixed(0)} ms of CPU in 4 s while paused, ${(idle * 1000).toFixed(0)} ms idle`);
      }
    } finally {
      await page.close();
    }
  });

  test('a hidden tab computes no frames; shown again, it goes on', async (t) => {
    // MiniBrowser opens every tab WebDriver asks for as a window of its own, so the page
    // never becomes hidden, and WebDriver has no other way to hide it.
    if (webkit) return t.skip('WebDriver cannot hide the page in MiniBrowser');
    const run = await open(browser, pageUrl);
    const { page } = run;
    const other = await browser.newPage();
    try {
      await other.bringToFront();
      await until(page, () => document.visibilityState === 'hidden');
      await new Promise((done) => setTimeout(done, 300));
      const hidden = await frameCount(page);
      await new Promise((done) => setTimeout(done, 1000));
      assert.equal(await frameCount(page), hidden);
      await page.bringToFront();
      await until(page, (n) => window.raumwogenStatus.frames > n + 2, hidden);
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await other.close();
      await page.close();
    }
  });

  test('a failure in a handler is shown on the page and the run goes on; a trap stops it',
    async () => {
      const run = await open(browser, pageUrl);
      const { page } = run;
      try {
        await page.evaluate(() => window.raumwogenTest.fault('exception'));
        await until(page, () => !document.getElementById('failure').hidden);
        assert.match(await page.$eval('#failure', (el) => el.textContent), /Testfehler/);
        const frames = (await status(page)).frames;
        await until(page, (n) => window.raumwogenStatus.frames > n + 2, frames);
        await page.click('#failure-close');
        await page.evaluate(() => window.raumwogenTest.fault('trap'));
        await until(page, () => document.body.dataset.state === 'failed');
        assert.equal(await shown(page, 'failure'), true);
        assert.equal(await shown(page, 'failure-restart'), true);
        assert.match(await page.$eval('#failure', (el) => el.textContent), /stehen geblieben/);
        assert.ok((await problems(run)).errors.some((text) => /Testfehler/.test(text)),
          'the failure is in the console');
      } finally {
        await page.close();
      }
    });

  test('a deliberate fault is among the page\'s errors as every test reads them', async () => {
    const run = await open(browser, pageUrl);
    try {
      assert.deepEqual(await pageErrors(run), []);
      await run.page.evaluate(() => window.raumwogenTest.fault('exception'));
      await until(run.page, () => !document.getElementById('failure').hidden);
      const errors = await pageErrors(run);
      assert.ok(errors.some((text) => /Testfehler/.test(text)),
        `the errors: ${JSON.stringify(errors)}`);
    } finally {
      await run.page.close();
    }
  });

  test('from a web server as from a file; the server hears nothing but the page', async () => {
    const html = readFileSync(pagePath);
    const asked = [];
    const server = createServer((request, response) => {
      asked.push(request.url);
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(html);
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const url = `http://127.0.0.1:${server.address().port}/raumwogen.html`;
    try {
      const run = await open(browser, url);
      await until(run.page, () => window.raumwogenStatus.frames > 3);
      const { errors, requests } = await problems(run);
      await run.page.close();
      assert.deepEqual(errors, []);
      assert.deepEqual(requests.filter((address) => !/favicon\.ico$/.test(address)), []);
      assert.deepEqual(asked.filter((address) => !/favicon\.ico$/.test(address)),
        ['/raumwogen.html']);
    } finally {
      server.close();
    }
  });
});

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the window looks like in the viewport: the scale it is shown at, whether anything
// lies outside or scrolls, and what the browser finds at the middle of each control.
// The controls that take input while the page is paused, in tab order.
const PAUSED_INPUTS = TAB_ORDER.map((name) => (name === 'Button4' ? 'Button5' : name));
const fitted = (page) => page.evaluate((rows, inputs) => {
  const box = (id) => {
    const b = document.getElementById(id).getBoundingClientRect();
    return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width,
      height: b.height };
  };
  const width = window.innerWidth;
  const height = window.innerHeight;
  const outside = rows.map(([name]) => name)
    .filter((name) => document.getElementById(name).getClientRects().length > 0)
    .filter((name) => {
      const b = box(name);
      return b.left < -0.01 || b.top < -0.01 || b.right > width + 0.01 || b.bottom > height + 0.01;
    });
  const found = inputs.map((name) => {
    const b = box(name);
    const el = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
    return el && el.closest('[id]').id;
  });
  const centres = inputs.map((name) => {
    const b = box(name);
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  });
  return { width, height, form: box('Form1'), paint: box('PaintBox1'), outside, found, centres,
    scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight] };
}, CONTROLS, PAUSED_INPUTS);

// Where real presses land: recorded and kept from the program for as long as `act` runs.
async function landings(page, act) {
  await page.evaluate(() => {
    window.rwLanded = [];
    window.rwStop = (event) => {
      if (event.type === 'pointerdown') window.rwLanded.push(event.target.closest('[id]').id);
      event.stopPropagation();
    };
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'mousedown', 'mouseup',
      'click']) window.addEventListener(type, window.rwStop, true);
  });
  try {
    await act();
    await settle(page);
    return await page.evaluate(() => window.rwLanded);
  } finally {
    await page.evaluate(() => {
      for (const type of ['pointerdown', 'pointermove', 'pointerup', 'mousedown', 'mouseup',
        'click']) window.removeEventListener(type, window.rwStop, true);
    });
  }
}

// The scale the window is shown at in `viewport`: as large as fits, up to 1:1. The line that
// says what a tap on the drawing does stands 8 pixels beside the window or below it, and
// takes room of its own only where the window at that scale leaves it none: then the window
// shrinks for it, below or beside, whichever leaves it larger.
async function expectedScale(page, viewport) {
  const { width, height } = viewport;
  const own = Math.min(1, width / EXTENT.width, height / EXTENT.height);
  const hint = await page.evaluate(() => {
    const el = document.getElementById('PaintBox1-hint');
    return el && !el.hidden ? { width: el.offsetWidth, height: el.offsetHeight } : null;
  });
  if (!hint) return own;
  const below = { right: 8 + hint.width, bottom: EXTENT.height + 8 + hint.height };
  const beside = { right: EXTENT.width + 8 + hint.width, bottom: 8 + hint.height };
  const fits = ({ right, bottom }) => right * own <= width + 0.01 && bottom * own <= height + 0.01;
  if (fits(below) || fits(beside)) return own;
  const making = ({ right, bottom }) => Math.min(1, width / Math.max(EXTENT.width, right),
    height / Math.max(EXTENT.height, bottom));
  return Math.max(making(below), making(beside));
}

// Only Chromium emulates a device (touch, density): WebDriver sets neither, and puppeteer
// does not for Firefox; there the tablet's size is tried with the mouse.
const VIEWPORTS = [
  ['a 1366 × 768 laptop less the browser\'s bars', { width: 1366, height: 625 }],
  ['1280 × 650', { width: 1280, height: 650 }],
  ['an iPad upright', { width: 768, height: 954 }],
  ['a full HD projector', { width: 1920, height: 1080 }],
  ['an iPad across, by touch at density 2', browserName === 'chromium'
    ? { width: 1024, height: 704, deviceScaleFactor: 2, isMobile: true, hasTouch: true }
    : { width: 1024, height: 704 }],
];

describe(`the window fitted to the viewport in ${browserName}`, () => {
  test('every control inside the viewport at one scale, each press landing on its control',
    async () => {
      const got = [];
      const want = [];
      let run = null;
      try {
        for (const [name, viewport] of VIEWPORTS) {
          // A change of device (touch, density) is a new page; a change of size follows at
          // once, while paused too.
          if (!run || viewport.hasTouch) {
            if (run) await run.page.close();
            run = await open(browser, pageUrl, viewport);
            await pause(run.page);
          } else {
            await run.page.setViewport(viewport);
            await settle(run.page);
          }
          const { page } = run;
          const scale = await expectedScale(page, viewport);
          const f = await fitted(page);
          const near = (a, b) => Math.abs(a - b) < 0.02;
          const touch = viewport.hasTouch || false;
          const landed = await landings(page, async () => {
            for (const { x, y } of f.centres) {
              await (touch ? finger(page).tap(x, y) : page.mouse.click(x, y));
            }
          });
          got.push([name, f.width, f.height,
            near(f.paint.width, 800 * scale) && near(f.paint.height, 600 * scale),
            near(f.form.width, f.width) && near(f.form.height, f.height),
            f.scroll[0] <= f.width && f.scroll[1] <= f.height, f.outside, f.found, landed]);
          want.push([name, viewport.width, viewport.height, true, true, true, [], PAUSED_INPUTS,
            PAUSED_INPUTS]);
        }
        assert.deepEqual(got, want);
        assert.equal((await status(run.page)).state, 'waiting', 'no press reached the program');
      } finally {
        await run?.page.close();
      }
    });

  test('scaled down, the mouse and the keys work the controls where they are shown',
    async () => {
      const { page } = await open(browser, pageUrl, { width: 1366, height: 625 });
      try {
        await pause(page);
        const scale = 625 / EXTENT.height;
        const longest = await heldFor(page, () => page.click('#ScrollBar2 .rw-last'));
        await settle(page);
        const clicked = await position(page, 'ScrollBar2');
        // Held past the repeat's delay (a loaded machine), the click goes on moving it.
        assert.ok(longest < REPEAT_DELAY ? clicked === 61 : clicked > 61,
          `at ${clicked} after a click held for ${longest} ms`);
        await page.keyboard.press('Home');
        await settle(page);
        assert.equal(await position(page, 'ScrollBar2'), -180);
        const thumb = await dragThumbDown(page, 'ScrollBar2', 60);
        assert.ok(Math.abs(thumb.after.y - (thumb.before.y + 60)) <= 2 * scale + 1,
          `the thumb at ${thumb.after.y}, the pointer at ${thumb.before.y + 60}`);
        // 60 shown pixels are 60 / scale of the bar's own; its 177 pixels of travel (225 less
        // two arrows and the thumb of 24) hold 360 degrees.
        const moved = await position(page, 'ScrollBar2') + 180;
        assert.ok(Math.abs(moved - 60 / scale * 360 / 177) <= 3, `moved by ${moved}`);
        await page.click('#Button7');
        await settle(page);
        assert.equal(await position(page, 'ScrollBar2'), 60);
      } finally {
        await page.close();
      }
    });

  test('scaled down, the info panel is fitted when it shows: nothing of it cut off',
    async () => {
      const { page } = await open(browser, pageUrl, { width: 1366, height: 625 });
      try {
        await pause(page);
        const near = (a, b) => Math.abs(a - b) < 0.02;
        // The panel is 734 pixels tall, one more than the window's panels below it.
        const [, , , , panelWidth, panelHeight] = CONTROLS.find(([name]) => name === 'Panel5');
        const withPanel = Math.min(1, 1366 / EXTENT.width, 625 / Math.max(EXTENT.height,
          panelHeight));
        const without = Math.min(1, 1366 / EXTENT.width, 625 / EXTENT.height);
        const seen = async (what) => {
          const f = await fitted(page);
          const panel = await page.evaluate(() => {
            const b = document.getElementById('Panel5').getBoundingClientRect();
            return [b.width, b.height];
          });
          return [what, f.outside, near(f.paint.height, 600 * (what === 'info shown' ? withPanel
            : without)), what === 'info shown' ? near(panel[1], panelHeight * withPanel) &&
            near(panel[0], panelWidth * withPanel) : true];
        };
        await page.click('#Button2');
        await until(page, () => document.querySelector('#Image2 img')?.complete);
        await settle(page);
        const shownInfo = await seen('info shown');
        await page.click('#Button6');
        await until(page, () => document.getElementById('Panel5').hidden);
        await settle(page);
        assert.deepEqual([shownInfo, await seen('info closed')],
          [['info shown', [], true, true], ['info closed', [], true, true]]);
      } finally {
        await page.close();
      }
    });

  test('at 1:1 in a large viewport the screen shows the native tool\'s picture pixel for pixel',
    async (t) => {
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      const { page } = await open(browser, pageUrl, { width: 1920, height: 1080 });
      try {
        await until(page, () => window.raumwogenStatus.frames >= 30);
        await pause(page);
        const frames = (await status(page)).frames;
        const shown = await screenshot(page, { clip: { x: 0, y: 0, width: 800, height: 600 } });
        assert.deepEqual([shown.width, shown.height], [800, 600]);
        assert.equal(differingPixels(shown.data, nativePicture(render, frames)), 0);
      } finally {
        await page.close();
      }
    });
});

// Name, the bar's thickness across and what its touch area spans across.
const TOUCH_AREAS = [
  ['ScrollBar1', 12, 40],
  ['ScrollBar6', 12, 36.5],
  ['ScrollBar2', 12, 36],
  ['ScrollBar3', 12, 36],
  ['ScrollBar4', 12, 38],
  ['ScrollBar7', 17, 40],
];

describe(`the page by touch in ${browserName}`, { skip: browserName === 'firefox' &&
  'the touch tests run in Chromium and WebKit' }, () => {
  let page;
  // Why the finger cannot be tried here, or false: the pointer type a tap reaches the page
  // with (WebKitGTK's WebDriver performs touch actions as the mouse).
  let noFinger;
  before(async () => {
    ({ page } = await open(browser, pageUrl, { width: 1024, height: 768, hasTouch: true }));
    await pause(page);
    await page.evaluate(() => {
      window.rwFinger = [];
      window.rwNoteFinger = (event) => window.rwFinger.push(event.pointerType);
      window.addEventListener('pointerdown', window.rwNoteFinger, true);
    });
    // On a corner of the drawing area far from the mesh, where a tap measures nothing.
    await finger(page).tap(5, 5);
    await settle(page);
    const types = await page.evaluate(() => {
      window.removeEventListener('pointerdown', window.rwNoteFinger, true);
      return window.rwFinger;
    });
    noFinger = types.length === 1 && types[0] === 'touch' ? false
      : `a finger's tap reaches the page as pointer type ${JSON.stringify(types)}, not "touch"` +
        (webkit ? ' (WebKitGTK\'s WebDriver performs touch actions with the mouse, and Xvfb ' +
          'has no touch screen)' : '');
  });
  after(async () => { await page.close(); });

  // The bar's parts as shown, and whether it stands upright.
  const geometry = (name) => page.evaluate((id) => {
    const bar = document.getElementById(id);
    const part = (el) => {
      const b = el.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2, left: b.left, top: b.top,
        right: b.right, bottom: b.bottom };
    };
    return { vertical: bar.classList.contains('rw-vertical'), bar: part(bar),
      first: part(bar.rwFirst), last: part(bar.rwLast), thumb: part(bar.rwThumb) };
  }, name);

  test('the scroll bars: a tap on an arrow or in the trough moves by 1, a drag moves the thumb',
    async (t) => {
      if (noFinger) return t.skip(noFinger);
      const got = [];
      const want = [];
      for (const [name] of BARS) {
        const g = await geometry(name);
        const start = await position(page, name);
        const steps = [];
        let last = start;
        const act = async (what, fn) => {
          const longest = await heldFor(page, fn);
          await settle(page);
          const now = await position(page, name);
          // Held past the repeat's delay, a tap goes on moving the bar: on a loaded machine
          // a tap can be that slow, and then only the direction is its own.
          const moved = longest >= REPEAT_DELAY ? Math.sign(now - last) : now - last;
          steps.push([what, moved]);
          last = now;
        };
        await act('tap on the last arrow', () => finger(page).tap(g.last.x, g.last.y));
        await act('tap on the first arrow', () => finger(page).tap(g.first.x, g.first.y));
        const trough = g.vertical ? { x: g.bar.x, y: (g.thumb.bottom + g.last.top) / 2 }
          : { x: (g.thumb.right + g.last.left) / 2, y: g.bar.y };
        await act('tap in the trough', () => finger(page).tap(trough.x, trough.y));
        await act('tap on the first arrow again', () => finger(page).tap(g.first.x, g.first.y));
        const to = g.vertical ? { x: g.thumb.x, y: g.thumb.y + 40 }
          : { x: g.thumb.x + 40, y: g.thumb.y };
        await act('drag of the thumb', () => finger(page).drag(g.thumb, to));
        const dragged = await position(page, name) - start;
        steps[steps.length - 1][1] = dragged > 5;
        got.push([name, steps]);
        want.push([name, [['tap on the last arrow', 1], ['tap on the first arrow', -1],
          ['tap in the trough', 1], ['tap on the first arrow again', -1],
          ['drag of the thumb', true]]]);
      }
      assert.deepEqual(got, want);
      await page.click('#Button7');
      await settle(page);
    });

  test('a press held on an arrow repeats', async (t) => {
    if (noFinger) return t.skip(noFinger);
    const g = await geometry('ScrollBar3');
    const start = await position(page, 'ScrollBar3');
    await finger(page).hold(g.last.x, g.last.y, 1000);
    await settle(page);
    const moved = await position(page, 'ScrollBar3') - start;
    assert.ok(moved >= 5, `moved by ${moved}`);
    await page.click('#Button7');
    await settle(page);
  });

  test('each scroll bar has a touch area beside it, up to half the gap to its neighbours',
    async () => {
      const areas = await page.evaluate((rows) => {
        const controls = [...document.querySelectorAll('.rw-button, .rw-checkbox, .rw-scrollbar')]
          .map((el) => [el.id, el.getBoundingClientRect()]);
        return rows.map(([name]) => {
          const bar = document.getElementById(name);
          const area = bar.rwTouch.getBoundingClientRect();
          const vertical = bar.classList.contains('rw-vertical');
          const overlaps = controls.filter(([id, b]) => id !== name && b.left < area.right &&
            b.right > area.left && b.top < area.bottom && b.bottom > area.top).map(([id]) => id);
          return [name, vertical ? bar.offsetWidth : bar.offsetHeight,
            vertical ? area.width : area.height, overlaps,
            getComputedStyle(bar.rwTouch).touchAction];
        });
      }, TOUCH_AREAS);
      assert.deepEqual(areas, TOUCH_AREAS.map((row) => [...row, [], 'none']));
    });

  test('each scroll bar takes touches beside it: a tap moves it, a drag moves its thumb',
    async (t) => {
      // The space beside a bar takes touches only.
      if (noFinger) return t.skip(noFinger);
      const got = [];
      for (const [name, thickness, across] of TOUCH_AREAS) {
        const g = await geometry(name);
        const start = await position(page, name);
        // Just inside the area, beside the last arrow and then beside the thumb.
        const aside = (across - thickness) / 2 - 2;
        const beside = (point) => (g.vertical ? { x: g.bar.right + aside, y: point.y }
          : { x: point.x, y: g.bar.bottom + aside });
        const arrow = beside(g.last);
        await finger(page).tap(arrow.x, arrow.y);
        await settle(page);
        const tapped = await position(page, name) - start;
        const thumb = beside(g.thumb);
        const to = g.vertical ? { x: thumb.x, y: thumb.y + 40 } : { x: thumb.x + 40, y: thumb.y };
        await finger(page).drag(thumb, to);
        await settle(page);
        got.push([name, tapped, await position(page, name) - start > 5]);
      }
      assert.deepEqual(got, TOUCH_AREAS.map(([name]) => [name, 1, true]));
      await page.click('#Button7');
      await settle(page);
    });

  test('pointercancel ends a drag: the thumb stays where it was', async (t) => {
    if (noFinger) return t.skip(noFinger);
    // WebDriver's touch actions run as one sequence; nothing can come between their moves.
    if (webkit) return t.skip('WebDriver cannot cancel a pointer in the middle of a drag');
    const g = await geometry('ScrollBar2');
    const touch = page.touchscreen;
    await touch.touchStart(g.thumb.x, g.thumb.y);
    await touch.touchMove(g.thumb.x, g.thumb.y + 20);
    await settle(page);
    const held = await position(page, 'ScrollBar2');
    await page.evaluate(() => document.getElementById('ScrollBar2').dispatchEvent(
      new PointerEvent('pointercancel', { bubbles: true, pointerType: 'touch' })));
    await touch.touchMove(g.thumb.x, g.thumb.y + 80);
    await touch.touchEnd();
    await settle(page);
    assert.ok(held > 60, `dragged to ${held}`);
    assert.equal(await position(page, 'ScrollBar2'), held);
    await page.click('#Button7');
    await settle(page);
  });

  test('the controls keep the page from scrolling and zooming; the drawing area does not',
    async () => {
      const actions = await page.evaluate(() => ['PaintBox1', 'Panel2', 'Button1', 'CheckBox2',
        'ScrollBar1'].map((id) => [id, getComputedStyle(document.getElementById(id)).touchAction]));
      assert.deepEqual(actions, [['PaintBox1', 'auto'], ['Panel2', 'auto'], ['Button1', 'none'],
        ['CheckBox2', 'none'], ['ScrollBar1', 'none']]);
    });

  test('a drag on a control leaves the page where it is; one on the drawing area scrolls it',
    async (t) => {
      if (noFinger) return t.skip(noFinger);
      // A page longer than the viewport, for the finger to scroll.
      await page.evaluate(() => { document.body.style.height = '3000px'; });
      try {
        const scrolled = async (selector) => {
          await page.evaluate(() => window.scrollTo(0, 0));
          const { x, y } = await page.evaluate((sel) => {
            const b = document.querySelector(sel).getBoundingClientRect();
            return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
          }, selector);
          await finger(page).drag({ x, y }, { x, y: y - 150 }, 10);
          await sleep(300);
          return page.evaluate(() => window.scrollY);
        };
        assert.ok(await scrolled('#PaintBox1') > 50, 'the drawing area scrolls the page');
        assert.equal(await scrolled('#Button7'), 0);
        assert.equal(await scrolled('#CheckBox2'), 0);
        assert.equal(await scrolled('#ScrollBar3 .rw-thumb'), 0);
      } finally {
        await page.evaluate(() => { document.body.style.height = ''; window.scrollTo(0, 0); });
        await page.click('#Button7');
        await settle(page);
      }
    });

  test('a tap presses every button and toggles the check box', async (t) => {
    if (noFinger) return t.skip(noFinger);
    const tap = async (id) => {
      const { x, y } = await page.evaluate((name) => {
        const b = document.getElementById(name).getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      }, id);
      await finger(page).tap(x, y);
    };
    const checked = () => page.$eval('#CheckBox2', (el) => el.getAttribute('aria-checked'));
    const steps = [
      ['Button8', () => until(page, () => !document.getElementById('Button9').hidden)],
      ['Button9', () => until(page, () => !document.getElementById('Button8').hidden)],
      ['Button5', () => until(page, () => window.raumwogenStatus.state === 'running')],
      ['Button4', () => until(page, () => window.raumwogenStatus.state === 'waiting')],
      ['Button1', () => until(page, () => window.raumwogenStatus.state === 'running')],
      ['Button4', () => until(page, () => window.raumwogenStatus.state === 'waiting')],
      ['Button2', () => until(page, () => !document.getElementById('Panel5').hidden)],
      ['Button6', () => until(page, () => document.getElementById('Panel5').hidden)],
      ['CheckBox2', async () => assert.equal(await checked(), 'false')],
      ['CheckBox2', async () => assert.equal(await checked(), 'true')],
      ['Button3', () => until(page, () => window.raumwogenStatus.state === 'ended')],
    ];
    await page.keyboard.press('End');  // the speed bar, for "Rücksetzen" to have no effect on
    for (const [id, check] of steps) {
      await tap(id);
      await settle(page);
      await check();
    }
  });
});
