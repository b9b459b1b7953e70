// Frames a second of the web page beside a trivial page (bench/trivial_page.html: one
// upload of 800 x 394 pixels per animation frame), in headless Chromium and in WebKit
// (MiniBrowser on a virtual screen), in one run: each browser is started once and the two
// pages take turns in it, `rounds` times. The page runs with the masses orbiting and the
// cross grid on; its compute time per frame is its own performance.now() around a frame
// (WebKit gives that to 1 ms, Chromium to 0.1 ms).
// Usage: node bench/page_fps.mjs [PAGE.html...] [seconds per count, default 5]
//        [rounds, default 3] [browsers, default chromium,webkit]
//   (default page build/web/raumwogen.html; several pages take their turns after the
//   trivial page in each round)
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { browserCpuSeconds, launch } from '../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = process.argv.slice(2);
const pageUrls = options.filter((arg) => arg.endsWith('.html'))
  .map((arg) => pathToFileURL(path.resolve(arg)).href);
if (pageUrls.length === 0) pageUrls.push(pathToFileURL(path.resolve('build/web/raumwogen.html')).href);
const [secondsArg, roundsArg, browsersArg] = options.filter((arg) => !arg.endsWith('.html'));
const trivialUrl = pathToFileURL(path.join(here, 'trivial_page.html')).href;
const seconds = Number(secondsArg || 5);
const rounds = Number(roundsArg || 3);
const browsers = (browsersArg || 'chromium,webkit').split(',');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the drivers offer here alike (puppeteer's page, and webkit.mjs's behind the same
// calls): go to a page, run a function in it, click an element.
function pageTab(tab) {
  return {
    go: (url) => tab.goto(url),
    run: (fn, arg) => tab.evaluate(fn, arg),
    click: (selector) => tab.click(selector),
  };
}

async function waitFor(tab, fn, timeout = 30000) {
  const deadline = Date.now() + timeout;
  while (!(await tab.run(fn))) {
    if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${fn}`);
    await sleep(50);
  }
}

// Counts the frames of `count` (run in the page) over `seconds`, after a second to settle,
// and the browser's CPU time per frame meanwhile (all its processes).
async function framesPerSecond(tab, count) {
  await sleep(1000);
  const start = await tab.run(() => [performance.now()]);
  const cpu = tab.cpu();
  const first = await tab.run(count);
  await sleep(seconds * 1000);
  const last = await tab.run(count);
  const end = await tab.run(() => [performance.now()]);
  return { fps: (last - first) / ((end[0] - start[0]) / 1000), cpu: (tab.cpu() - cpu) * 1000 / (last - first) };
}

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const median = (values) => quantile(values, 0.5);
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
// A figure in ms, or "–" where the page does not give it.
const ms = (value, digits) => (Number.isFinite(value) ? `${value.toFixed(digits)} ms` : '–');

async function trivial(tab) {
  await tab.go(trivialUrl);
  await waitFor(tab, () => window.trivialStatus && window.trivialStatus.frames > 0);
  return framesPerSecond(tab, () => window.trivialStatus.frames);
}

async function windowPage(tab, pageUrl) {
  await tab.go(pageUrl);
  await waitFor(tab, () => window.raumwogenStatus && window.raumwogenStatus.frames > 0);
  await tab.click('#Button8');
  const counted = await framesPerSecond(tab, () => window.raumwogenStatus.frames);
  const frames = Math.floor(counted.fps * seconds);
  const series = await tab.run(() => [window.raumwogenStatus.frameTimes(),
    window.raumwogenStatus.workTimes ? window.raumwogenStatus.workTimes() : [NaN],
    window.raumwogenStatus.uploadTimes ? window.raumwogenStatus.uploadTimes() : [NaN]]);
  const [compute, work, upload] = series.map((times) => times.slice(-frames)
    .map((time) => (time === null ? NaN : time)));
  return { ...counted, median: quantile(compute, 0.5), p95: quantile(compute, 0.95),
    work: mean(work), upload: mean(upload) };
}


for (const name of browsers) {
  const browser = await launch(name);
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const tab = pageTab(page);
  tab.cpu = () => browserCpuSeconds(browser);
  const version = await browser.version();
  try {
    const trivials = [];
    const results = pageUrls.map(() => []);
    for (let round = 1; round <= rounds; ++round) {
      const t = await trivial(tab);
      trivials.push(t.fps);
      console.log(`${name} round ${round}: trivial page ${t.fps.toFixed(1)} frames a second ` +
        `(CPU ${t.cpu.toFixed(2)} ms a frame)`);
      for (let i = 0; i < pageUrls.length; ++i) {
        const p = await windowPage(tab, pageUrls[i]);
        results[i].push(p.fps / t.fps);
        console.log(`${name} round ${round}: ${pageUrls[i]} ${p.fps.toFixed(1)} ` +
          `(${(p.fps / t.fps).toFixed(3)} of the trivial page's; CPU ${p.cpu.toFixed(2)} ms a ` +
          `frame), compute per frame median ${ms(p.median, 2)}, 95th percentile ` +
          `${ms(p.p95, 2)}; mean work per animation frame ${ms(p.work, 2)}, ` +
          `upload ${ms(p.upload, 3)}`);
      }
    }
    console.log(`${name} (${version}): trivial page ${median(trivials).toFixed(1)} frames a ` +
      `second (median of ${rounds})`);
    pageUrls.forEach((url, i) => {
      console.log(`${name}: ${url}: ${Math.min(...results[i]).toFixed(3)}–` +
        `${Math.max(...results[i]).toFixed(3)} of the trivial page's frames a second`);
    });
  } finally {
    await browser.close();
  }
}
