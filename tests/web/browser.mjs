// Starting the page's browsers and reading what the page shows: shared by the page's
// tests and its speed measurement.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

import { launchWebKit } from './webkit.mjs';

// Debian's Chromium runs as root only without its sandbox, and the switches after that
// keep it from calling home on a machine without a network.
const CHROMIUM_ARGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--no-first-run', '--disable-sync',
  '--disable-default-apps', '--disable-extensions', '--mute-audio'];

/**
 * Starts the browser named `name`: "chromium" or "firefox" headless through puppeteer, or
 * "webkit" (WebKitGTK's MiniBrowser under its own Xvfb, webkit.mjs, which takes `options`).
 * Chromium and Firefox have German as the user's language, as on a German school's computer.
 */
export async function launch(name, options = {}) {
  if (name === 'webkit') return launchWebKit(options);
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.RAUMWOGEN_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: { 'intl.accept_languages': 'de-DE, de' },
    });
  }
  if (name === 'chromium') {
    return puppeteer.launch({
      executablePath: process.env.RAUMWOGEN_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: [...CHROMIUM_ARGS, '--lang=de-DE', '--accept-lang=de-DE,de'],
    });
  }
  throw new Error(`no such browser: ${name} (chromium, firefox or webkit)`);
}

/**
 * Opens `url` in a new tab of `viewport` and waits until the program runs and its fonts
 * are there; `languages`, if given, stand for the browser's preferred languages, and with
 * `withoutSimd` the page finds no WebAssembly SIMD, as in an older browser (not in WebKit,
 * whose WebDriver runs no script before the page's own); `prepare(page)`, if given, runs
 * before the page is loaded (puppeteer only). Collects the console's errors,
 * the page's own errors and every request that is not for the page itself or a data: URL;
 * `problems(run)` and `pageErrors(run)` read them, the same way in every engine.
 */
export async function open(browser, url, viewport = { width: 1024, height: 768 }, languages,
  withoutSimd = false, prepare = undefined) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  if (withoutSimd) {
    await page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
  }
  // The user's languages as the page sees them (navigator.languages), most preferred first.
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => list });
      Object.defineProperty(Navigator.prototype, 'language', { get: () => list[0] });
    }, languages);
  }
  // What puppeteer hears; in WebKit the page notes it itself (webkit.mjs).
  const heard = { errors: [], requests: [] };
  const { errors, requests } = heard;
  if (!page.driver) {
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('request', (request) => {
      const address = request.url();
      if (address !== url && !address.startsWith('data:')) requests.push(address);
    });
  }
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.frames > 0 && document.fonts.status ===
    'loaded', { polling: 50, timeout: 20000 });
  return { page, url, heard };
}

/**
 * For `open`'s `prepare`: the page sees a device of [user agent, platform, touch points,
 * navigator.standalone (undefined: none)] in puppeteer, and `displayMode` as the display mode
 * matchMedia reports.
 */
export function asDevice([agent, platform, touchPoints, standalone], displayMode = 'browser') {
  return (page) => page.evaluateOnNewDocument((given) => {
    const define = (name, value) => Object.defineProperty(Navigator.prototype, name,
      { get: () => value, configurable: true });
    define('userAgent', given.agent);
    define('platform', given.platform);
    define('maxTouchPoints', given.touchPoints);
    if (given.standalone !== null) define('standalone', given.standalone);
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => (/display-mode/.test(query)
      ? { matches: query.includes(`display-mode: ${given.displayMode}`), media: query,
        addEventListener() {}, removeEventListener() {} }
      : matchMedia(query));
  }, { agent, platform, touchPoints, standalone: standalone ?? null, displayMode });
}

/**
 * The errors and requests of a page that `open` opened. WebDriver hears neither the console
 * nor the network: in WebKit the page notes its errors itself from the moment it has
 * loaded, and its resource timing lists what it fetched.
 */
export async function problems(run) {
  if (!run.page.driver) return { errors: [...run.heard.errors], requests: [...run.heard.requests] };
  const requests = (await run.page.requests()).filter((address) => address !== run.url);
  return { errors: await run.page.errors(), requests };
}

/** The console's and the page's errors so far, of a page that `open` opened. */
export async function pageErrors(run) {
  return (await problems(run)).errors;
}

/** Waits until `predicate(arg)`, run in the page, holds. */
export function until(page, predicate, arg, timeout = 10000) {
  return page.waitForFunction(predicate, { polling: 20, timeout }, arg);
}

/**
 * `until` for a page that loads itself again meanwhile: a wait inside the page ends with
 * the page it ran in (Firefox's does), so the test asks from outside, again and again.
 */
export async function untilAfterReload(page, predicate, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(predicate).catch(() => false))) {
    if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${predicate}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

/** The page's status: frames computed, frames drawn, state. */
export function status(page) {
  return page.evaluate(() => ({
    frames: window.raumwogenStatus.frames,
    draws: window.raumwogenStatus.draws,
    state: window.raumwogenStatus.state,
    dataFrames: Number(document.body.dataset.frames),
  }));
}

/** The paint box's pixels as RGBA bytes. */
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('PaintBox1');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

/** A hash of the paint box's pixels (FNV-1a over the RGBA words), computed in the page. */
export function canvasHash(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('PaintBox1');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const words = new Uint32Array(data.buffer);
    let hash = 0x811c9dc5;
    for (let i = 0; i < words.length; ++i) hash = Math.imul(hash ^ words[i], 0x01000193);
    return hash >>> 0;
  });
}

/** A screenshot of the page's viewport, decoded: { width, height, data (RGBA) }. */
export async function screenshot(page, options = {}) {
  const bytes = await page.screenshot({ type: 'png', ...options });
  return PNG.sync.read(Buffer.from(bytes));
}

/** Decodes a PNG file's bytes. */
export function decodePng(bytes) {
  return PNG.sync.read(bytes);
}

/** The native tool's picture after `frames` frames (`raumwogen-render frames N png`). */
export function nativePicture(render, frames) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'raumwogen-native-'));
  try {
    const file = path.join(scratch, 'frame.png');
    execFileSync(render, ['frames', String(frames), 'png', file]);
    return decodePng(readFileSync(file));
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

/** How many pixels of the RGBA `pixels` differ in colour from the decoded `picture`. */
export function differingPixels(pixels, picture) {
  let differing = 0;
  for (let i = 0; i < picture.data.length; i += 4) {
    if (pixels[i] !== picture.data[i] || pixels[i + 1] !== picture.data[i + 1] ||
        pixels[i + 2] !== picture.data[i + 2]) ++differing;
  }
  return differing;
}

/** CPU seconds (user and system) used so far by the browser's processes, all of them. */
export function browserCpuSeconds(browser) {
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    try {
      // The fields after the command's name, which ends with the last ')'.
      const text = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // The process ended meanwhile.
    }
  }
  const root = browser.process().pid;
  const inTree = (pid) => {
    for (let at = pid; at > 1 && stats.has(at); at = stats.get(at).parent) {
      if (at === root) return true;
    }
    return false;
  };
  let ticks = 0;
  for (const [pid, stat] of stats) if (inTree(pid)) ticks += stat.ticks;
  return ticks / 100;
}

/**
 * A finger on the page: tap, drag and a press held still, through puppeteer's touchscreen
 * (the page opened with hasTouch) or WebDriver's touch pointer actions (webkit.mjs).
 */
export function finger(page) {
  if (page.driver) return page.touchscreen;
  const touch = page.touchscreen;
  return {
    tap: (x, y) => touch.tap(x, y),
    async hold(x, y, ms) {
      await touch.touchStart(x, y);
      await new Promise((done) => setTimeout(done, ms));
      await touch.touchEnd();
    },
    async drag(from, to, steps = 5) {
      await touch.touchStart(from.x, from.y);
      for (let i = 1; i <= steps; ++i) {
        await touch.touchMove(from.x + (to.x - from.x) * i / steps,
          from.y + (to.y - from.y) * i / steps);
      }
      await touch.touchEnd();
    },
  };
}
