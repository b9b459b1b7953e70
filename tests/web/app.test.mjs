// The web app folder (scripts/web builds it next to the one-file page) from a web server on
// 127.0.0.1: its manifest and security policy, the service worker taking control, and the
// page starting again from the worker's cache once the server is gone (in Chromium also
// with the network cut off, and with the native tool's pixels).
//
// Environment: RAUMWOGEN_APP (the app folder), RAUMWOGEN_PAGE (the one-file page beside
// it), RAUMWOGEN_BROWSER (chromium or webkit), RAUMWOGEN_RENDER (the native
// raumwogen-render, for the pixels).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, decodePng, differingPixels, launch, nativePicture, open, until } from
  './browser.mjs';
import { serveFolder } from './server.mjs';

const appDir = path.resolve(process.env.RAUMWOGEN_APP || 'build/web/app');
const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || path.join(appDir, '..', 'raumwogen.html'));
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;

// What the app folder holds; the server is asked for nothing else.
const APP_FILES = ['/', '/index.html', '/manifest.webmanifest', '/sw.js'];

const policyOf = (html) => html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];

// Waits in the page until a service worker controls it; resolves to its script's path.
const controlled = () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
  new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true })))
  .then(() => new URL(navigator.serviceWorker.controller.scriptURL).pathname);

describe('the web app folder', () => {
  test('index.html is the page with its manifest, icon and worker; its policy adds only those', () => {
    const page = readFileSync(pagePath, 'utf8');
    const app = readFileSync(path.join(appDir, 'index.html'), 'utf8');
    assert.equal(policyOf(app), `${policyOf(page)}; worker-src 'self'; manifest-src 'self'`);
    assert.match(app, /<link rel="manifest" href="manifest.webmanifest">/);
    assert.match(app, /<link rel="apple-touch-icon" sizes="180x180" href="data:image\/png;base64,/);
    assert.match(app, /navigator\.serviceWorker\.register\("sw\.js"\)/);
    // The one file stays as it is: no manifest, no worker.
    assert.doesNotMatch(page, /manifest|serviceWorker/);
  });

  test('the manifest: German, standalone, the window\'s colours, the home-screen icons', () => {
    const manifest = JSON.parse(readFileSync(path.join(appDir, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'Raumwogen');
    assert.equal(manifest.lang, 'de');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.background_color, '#595959');
    assert.equal(manifest.theme_color, '#4e4e4e');
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['180x180', '192x192', '512x512']);
    for (const icon of manifest.icons) {
      const png = decodePng(Buffer.from(icon.src.replace(/^data:image\/png;base64,/, ''), 'base64'));
      assert.equal(`${png.width}x${png.height}`, icon.sizes);
      assert.equal(icon.type, 'image/png');
    }
  });

  test('the worker\'s cache is named after this build', () => {
    const worker = readFileSync(path.join(appDir, 'sw.js'), 'utf8');
    assert.match(worker, /const CACHE = "raumwogen-[0-9a-f]{16}";/);
  });
});

describe(`the web app in ${browserName}, from a server and then without it`, () => {
  let server;
  before(async () => { server = await serveFolder(appDir); });
  after(async () => { await server.close(); });

  if (browserName === 'webkit') {
    test('the worker takes control; with the server stopped a reload still runs the page',
      async () => {
        const browser = await launch('webkit');
        try {
          const { page } = await open(browser, server.url);
          assert.equal(await page.evaluate(controlled), '/sw.js');
          assert.deepEqual(server.requests.filter((request) => !APP_FILES.includes(request)), []);
          await server.close();
          await page.driver.navigate().refresh();
          await until(page, () => document.body.dataset.state === 'running' &&
            window.raumwogenStatus.frames > 5, undefined, 30000);
          assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
          assert.equal(await page.evaluate(() => document.getElementById('failure').hidden), true);
        } finally {
          await browser.close();
        }
      });
    return;
  }

  test('the worker takes control; offline with the server stopped a reload runs the page ' +
    'with the native tool\'s pixels', async (t) => {
    const browser = await launch(browserName);
    try {
      const { page, errors } = await open(browser, server.url);
      assert.equal(await page.evaluate(controlled), '/sw.js');
      const session = await page.createCDPSession();
      const { errors: manifestErrors, data } = await session.send('Page.getAppManifest');
      assert.deepEqual(manifestErrors, []);
      assert.equal(JSON.parse(data).display, 'standalone');
      assert.deepEqual(server.requests.filter((request) => !APP_FILES.includes(request)), []);

      await server.close();
      await page.setOfflineMode(true);
      await page.reload();
      await until(page, () => document.body.dataset.frames > 0 && document.fonts.status === 'loaded',
        undefined, 30000);
      assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
      if (!render) return t.skip('RAUMWOGEN_RENDER names no native raumwogen-render');
      await until(page, () => window.raumwogenStatus.frames >= 300, undefined, 60000);
      await page.click('#Button4');
      await until(page, () => window.raumwogenStatus.state === 'waiting');
      const frames = await page.evaluate(() => window.raumwogenStatus.frames);
      assert.equal(differingPixels(await canvasPixels(page), nativePicture(render, frames)), 0);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});
