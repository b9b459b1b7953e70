// The web app folder (scripts/web builds it next to the one-file page) from a web server on
// 127.0.0.1: its manifest and security policy, the service worker taking control, and the
// page starting again from the worker's cache once the server is gone (in Chromium also
// with the network cut off, and with the native tool's pixels).
//
// Environment: RAUMWOGEN_APP (the app folder), RAUMWOGEN_PAGE (the one-file page beside
// it), RAUMWOGEN_BROWSER (chromium or webkit), RAUMWOGEN_RENDER (the native
// raumwogen-render, for the pixels).
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { canvasPixels, decodePng, differingPixels, launch, nativePicture, open, pageErrors, until }
  from './browser.mjs';
import { serveFolder } from './server.mjs';

const appDir = path.resolve(process.env.RAUMWOGEN_APP || 'build/web/app');
const pagePath = path.resolve(process.env.RAUMWOGEN_PAGE || path.join(appDir, '..', 'raumwogen.html'));
const browserName = process.env.RAUMWOGEN_BROWSER || 'chromium';
const render = process.env.RAUMWOGEN_RENDER;

// What the app folder holds; the server is asked for nothing else.
const APP_FILES = ['/', '/index.html', '/manifest.webmanifest', '/sw.js'];

const source = (file) => fileURLToPath(new URL(`../../${file}`, import.meta.url));

// A build of the app as make_app.py makes it, from the page with a mark of its own, into
// `folder`: two builds differ as two real ones do, in the page and in the worker's cache
// name. Resolves to the version the worker names its cache after.
function buildApp(folder, mark) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'raumwogen-build-'));
  try {
    const page = path.join(scratch, 'raumwogen.html');
    const html = readFileSync(pagePath, 'utf8');
    const charset = '<meta charset="utf-8">';
    assert.equal(html.split(charset).length, 2, 'the page has one charset');
    writeFileSync(page, html.replace(charset, `${charset}\n<meta name="raumwogen-build" ` +
      `content="${mark}">`));
    execFileSync('python3', [source('web/make_app.py'), page, source('web/sw.js'), folder,
      ...[180, 192, 512].map((size) => source(`src/ui/assets/app-icon-${size}.png`))]);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
  return readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/[0-9a-f]{16}/)[0];
}

// In the page: the build the page shows, and for every cache of the origin its name and the
// build of each page it holds.
const builds = () => {
  const markOf = (html) => (/<meta name="raumwogen-build" content="(\w+)">/.exec(html) || [])[1] ||
    'none';
  return caches.keys().then((names) => Promise.all(names.sort().map((name) => caches.open(name)
    .then((cache) => cache.keys().then((requests) => Promise.all(requests
      .filter((request) => !request.url.endsWith('.webmanifest'))
      .map((request) => cache.match(request).then((response) => response.text())
        .then((html) => `${new URL(request.url).pathname} ${markOf(html)}`)))))
    .then((held) => [name, held]))))
    .then((held) => ({ shown: markOf(document.documentElement.outerHTML), caches: held }));
};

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

  test('index.html and the one file name the build\'s version; only index.html has the hint',
    () => {
      const version = /^project\(Raumwogen VERSION (\d+\.\d+\.\d+)/m
        .exec(readFileSync(source('CMakeLists.txt'), 'utf8'))[1];
      const page = readFileSync(pagePath, 'utf8');
      const app = readFileSync(path.join(appDir, 'index.html'), 'utf8');
      for (const html of [page, app]) {
        assert.deepEqual(html.match(/<meta name="version" content="[^"]*">/g),
          [`<meta name="version" content="${version}">`]);
      }
      assert.match(app, /<aside id="home-screen-hint" class="rw-below" hidden>/);
      assert.doesNotMatch(page, /id="home-screen-hint/);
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

  test('the worker\'s cache is named after this copy\'s scope and this build', () => {
    const worker = readFileSync(path.join(appDir, 'sw.js'), 'utf8');
    assert.match(worker, /const COPY = `raumwogen \$\{self\.registration\.scope\} `;/);
    assert.match(worker, /const CACHE = COPY \+ "[0-9a-f]{16}";/);
  });
});

describe(`the web app in ${browserName}, from a server and then without it`, () => {
  let server;
  before(async () => { server = await serveFolder(appDir); });
  after(async () => { await server.close(); });

  test('a new build on a server that lets its files be cached: the second visit after it ' +
    'shows it, whole', async () => {
    const root = mkdtempSync(path.join(tmpdir(), 'raumwogen-app-'));
    const caching = await serveFolder(root, { 'cache-control': 'max-age=600' });
    const browser = await launch(browserName);
    try {
      const first = buildApp(root, 'first');
      const { page } = await open(browser, caching.url);
      await page.evaluate(controlled);
      await until(page, (version) => caches.keys().then((names) => names.length === 1 &&
        names[0].includes(version)), first, 30000);
      const second = buildApp(root, 'second');
      const visit = async () => {
        await page.goto(caching.url);
        await until(page, () => document.body.dataset.frames > 0, undefined, 30000);
        return page.evaluate(builds);
      };
      const firstVisit = await visit();
      // Meanwhile the browser has found the new worker, which fills its cache and takes over
      // (on a busy machine, beside the other engines' tests, that has taken over 30 s).
      await until(page, (version) => caches.keys().then((names) => names.length === 1 &&
        names[0].includes(version)), second, 90000);
      const secondVisit = await visit();
      assert.equal(firstVisit.shown, 'first');
      assert.deepEqual(secondVisit.caches.map(([, held]) => held),
        [['/index.html second']]);
      assert.equal(secondVisit.shown, 'second');
    } finally {
      await browser.close();
      await caching.close();
      rmSync(root, { recursive: true, force: true });
    }
  });

  test('two copies under two paths of one server keep their caches: both start without it',
    async () => {
      const root = mkdtempSync(path.join(tmpdir(), 'raumwogen-apps-'));
      const both = await serveFolder(root);
      const browser = await launch(browserName);
      try {
        const copies = [['one', buildApp(path.join(root, 'one'), 'one')],
          ['two', buildApp(path.join(root, 'two'), 'two')]];
        const { page } = await open(browser, `${both.url}one/`);
        for (const [name, version] of copies) {
          await page.goto(`${both.url}${name}/`);
          await until(page, () => document.body.dataset.frames > 0, undefined, 30000);
          assert.equal(await page.evaluate(controlled), `/${name}/sw.js`);
          await until(page, (v) => caches.keys().then((names) => names.some((n) => n.includes(v))),
            version, 30000);
        }
        const { caches } = await page.evaluate(builds);
        assert.deepEqual(caches.map(([name]) => name),
          copies.map(([name, version]) => `raumwogen ${both.url}${name}/ ${version}`));
        const held = caches.map(([, pages]) => pages);
        await both.close();
        if (page.setOfflineMode) await page.setOfflineMode(true);
        const offline = [];
        for (const [name] of copies) {
          try {
            await page.goto(`${both.url}${name}/`);
            await until(page, () => document.body.dataset.frames > 0, undefined, 30000);
            offline.push([name, (await page.evaluate(builds)).shown]);
          } catch (error) {
            offline.push([name, `does not start: ${String(error.message).split('\n')[0]}`]);
          }
        }
        assert.deepEqual(held.sort(), [['/one/index.html one'], ['/two/index.html two']]);
        assert.deepEqual(offline, [['one', 'one'], ['two', 'two']]);
      } finally {
        await browser.close();
        await both.close();
        rmSync(root, { recursive: true, force: true });
      }
    });

  test('caches named as before they were named after their scope: this copy\'s go, ' +
    'another\'s stay', async () => {
    const root = mkdtempSync(path.join(tmpdir(), 'raumwogen-apps-'));
    writeFileSync(path.join(root, 'blank.html'), '<!DOCTYPE html><title>blank</title>');
    const server = await serveFolder(root);
    const browser = await launch(browserName);
    try {
      const version = buildApp(path.join(root, 'one'), 'one');
      buildApp(path.join(root, 'two'), 'two');
      const page = await browser.newPage();
      await page.goto(`${server.url}blank.html`);
      // As the builds before left them: each copy's page and manifest in a cache of its own.
      const earlier = [['raumwogen-00000000000000aa', 'one'],
        ['raumwogen-00000000000000bb', 'two']];
      await page.evaluate((rows) => Promise.all(rows.map(([name, copy]) => caches.open(name)
        .then((cache) => Promise.all(['index.html', 'manifest.webmanifest'].map((file) =>
          cache.put(new URL(`${copy}/${file}`, location).href, new Response(copy)))))))
        .then(() => null), earlier);
      await page.goto(`${server.url}one/`);
      await until(page, () => document.body.dataset.frames > 0, undefined, 30000);
      await page.evaluate(controlled);
      const now = `raumwogen ${server.url}one/ ${version}`;
      // (The worker takes control once it has cleared the caches it replaces.)
      await until(page, (name) => caches.keys().then((names) => names.includes(name)), now, 30000);
      assert.deepEqual((await page.evaluate(() => caches.keys())).sort(),
        ['raumwogen-00000000000000bb', now].sort());
    } finally {
      await browser.close();
      await server.close();
      rmSync(root, { recursive: true, force: true });
    }
  });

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
      const run = await open(browser, server.url);
      const { page } = run;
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
      assert.deepEqual(await pageErrors(run), []);
    } finally {
      await browser.close();
    }
  });
});
