// The web app's hint to add it to the home screen, from a server on 127.0.0.1: in Chromium as
// Safari on an iPad or iPhone (its user agent, touch points and navigator.standalone), shown
// in the user's language below the window and dismissed for good; not shown once the app runs
// from the home screen nor on other devices; and without any such device, in Chromium and
// Firefox, no hint and the page's pixels as the native tool's.
//
// Environment: RAUMWOGEN_APP (the app folder), RAUMWOGEN_BROWSER (chromium or firefox),
// RAUMWOGEN_RENDER (the native raumwogen-render, for the pixels).
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { asDevice, differingPixels, launch, nativePicture, open, pageErrors, screenshot, status,
  until } from './browser.mjs';
import { serveFolder } from './server.mjs';

const appDir = path.resolve(process.env.RAUMWOGEN_APP || 'build/web/app');
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;

const SAFARI_MAC = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 ' +
  '(KHTML, like Gecko) Version/17.4 Safari/605.1.15';
const SAFARI_IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) ' +
  'AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.4 Mobile/15E148 Safari/604.1';
const SAFARI_IPAD = 'Mozilla/5.0 (iPad; CPU OS 12_5 like Mac OS X) AppleWebKit/605.1.15 ' +
  '(KHTML, like Gecko) Version/12.1.2 Mobile/15E148 Safari/604.1';
const CHROME_IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) ' +
  'AppleWebKit/605.1.15 (KHTML, like Gecko) CriOS/123.0.6312.52 Mobile/15E148 Safari/604.1';

// Devices as the page sees them: user agent, platform, touch points, navigator.standalone,
// viewport.
const DEVICES = {
  'iPad (iPadOS, a Mac\'s agent)': [SAFARI_MAC, 'MacIntel', 5, false, { width: 1024, height: 768 }],
  'iPad (iOS 12)': [SAFARI_IPAD, 'iPad', 5, undefined, { width: 1024, height: 768 }],
  'iPhone': [SAFARI_IPHONE, 'iPhone', 5, false, { width: 844, height: 390 }],
};
const NOT_SAFARI_ON_IOS = {
  'a Mac with Safari': [SAFARI_MAC, 'MacIntel', 0, false, { width: 1024, height: 768 }],
  'Chrome on an iPhone': [CHROME_IPHONE, 'iPhone', 5, false, { width: 844, height: 390 }],
};
const HINTS = { de: 'Teilen → Zum Home-Bildschirm', en: 'Share → Add to Home Screen' };
const CLOSE = { de: 'Hinweis schließen', en: 'Close hint' };

// The hint as the page shows it, and whether it lies clear of every control of the window.
const hintShown = (page) => page.evaluate(() => {
  const hint = document.getElementById('home-screen-hint');
  if (!hint || !hint.getClientRects().length) return null;
  const box = hint.getBoundingClientRect();
  const covered = [...document.querySelectorAll('#raumwogen [id]')]
    .filter((el) => el.getClientRects().length && el.id !== 'raumwogen' &&
      !el.classList.contains('rw-form'))
    .filter((el) => {
      const r = el.getBoundingClientRect();
      return r.width > 0 && r.height > 0 && r.bottom > box.top && r.top < box.bottom &&
        r.right > box.left && r.left < box.right;
    }).map((el) => el.id);
  const close = document.getElementById('home-screen-hint-close');
  return { text: hint.querySelector('p').textContent, close: close.getAttribute('aria-label'),
    covered, inViewport: box.bottom <= innerHeight && box.top >= 0 };
});

let browser;
before(async () => { browser = await launch(browserName); });
after(async () => { await browser?.close(); });

describe(`the home-screen hint in ${browserName} as Safari on an iPad or iPhone`, {
  skip: browserName !== 'chromium' && 'the devices are emulated in Chromium' }, () => {
  for (const [device, given] of Object.entries(DEVICES)) {
    for (const language of ['de', 'en']) {
      test(`${device}, ${language}: one line below the window; dismissed, it stays away`,
        async () => {
          // A server of its own: the dismissal is kept for the origin.
          const server = await serveFolder(appDir);
          const run = await open(browser, server.url, given[4], [language], false, asDevice(given));
          const { page } = run;
          try {
            const shown = await hintShown(page);
            assert.deepEqual(shown, { text: HINTS[language], close: CLOSE[language], covered: [],
              inViewport: true });
            await page.click('#home-screen-hint-close');
            assert.equal(await hintShown(page), null);
            await page.reload();
            await until(page, () => document.body.dataset.frames > 0);
            assert.equal(await hintShown(page), null);
            assert.deepEqual(await pageErrors(run), []);
          } finally {
            await page.close();
            await server.close();
          }
        });
    }
  }

  for (const [what, prepare] of [
    ['navigator.standalone', asDevice([SAFARI_IPHONE, 'iPhone', 5, true])],
    ['display-mode: standalone', asDevice([SAFARI_MAC, 'MacIntel', 5, false], 'standalone')],
    ...Object.entries(NOT_SAFARI_ON_IOS).map(([name, given]) => [name, asDevice(given)])]) {
    test(`no hint: ${what}`, async () => {
      const server = await serveFolder(appDir);
      const run = await open(browser, server.url, { width: 1024, height: 768 }, undefined, false,
        prepare);
      try {
        assert.equal(await hintShown(run.page), null);
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await run.page.close();
        await server.close();
      }
    });
  }
});

describe(`the web app in ${browserName} as it is`, () => {
  test('no hint; at 1:1 the screen shows the native tool\'s picture pixel for pixel',
    async (t) => {
      const server = await serveFolder(appDir);
      const run = await open(browser, server.url, { width: 1920, height: 1080 });
      const { page } = run;
      try {
        assert.equal(await hintShown(page), null);
        assert.equal(await page.evaluate(() => document.documentElement.classList
          .contains('rw-fitted')), false);
        if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
        await until(page, () => window.raumwogenStatus.frames >= 30);
        await page.click('#Button4');
        await until(page, () => window.raumwogenStatus.state === 'waiting');
        const frames = (await status(page)).frames;
        const shown = await screenshot(page, { clip: { x: 0, y: 0, width: 800, height: 600 } });
        assert.equal(differingPixels(shown.data, nativePicture(render, frames)), 0);
        assert.deepEqual(await pageErrors(run), []);
      } finally {
        await page.close();
        await server.close();
      }
    });
});
