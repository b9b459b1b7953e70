// What the picture at the screen's own pixels costs the page in headless Chromium: frames a
// second and the work of a frame with the masses orbiting and the cross grid on, at density
// 1 and 2 (and the fit's 1.47 on a 1920 × 1080 screen), each with the CPU throttled
// (Chromium's own emulation) and without, beside the trivial page drawn at the same scale
// (bench/trivial_page.html?scale=S: one upload of S·800 × S·394 pixels per animation frame,
// S the page's canvas width ÷ 800) in the same round. Headless Chromium paces its animation frames at 60 a second; a count
// near that is the display's rate kept.
// Prints per count: frames a second; the page's compute per frame (its performance.now()
// around a frame: step, rotation, drawing, upload), median and 95th percentile; the work per
// animation frame and the upload, means; the pixels uploaded per frame, mean.
// Usage: node bench/page_scale.mjs [PAGE.html...] [seconds per count, default 5]
//   [rounds, default 1] [throttling rates, default 1,4] [cases, default 1,2,fit]
//   (default page build/web/raumwogen.html; several pages take turns in each round)
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch } from '../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const options = process.argv.slice(2);
const pageUrls = options.filter((arg) => arg.endsWith('.html'))
  .map((arg) => pathToFileURL(path.resolve(arg)).href);
if (pageUrls.length === 0) pageUrls.push(pathToFileURL(path.resolve('build/web/raumwogen.html')).href);
const [secondsArg, roundsArg, throttlesArg, casesArg] = options.filter((arg) => !arg.endsWith('.html'));
const seconds = Number(secondsArg || 5);
const rounds = Number(roundsArg || 1);
const throttles = (throttlesArg || '1,4').split(',').map(Number);
const wanted = (casesArg || '1,2,fit').split(',');
const trivialUrl = pathToFileURL(path.join(here, 'trivial_page.html')).href;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const quantile = (values, q) => [...values].sort((a, b) => a - b)[
  Math.min(values.length - 1, Math.floor(q * values.length))];
const median = (values) => quantile(values, 0.5);

// [key, name, viewport, the page's fragment words]
const CASES = [
  ['1', 'density 1, 1:1', { width: 1280, height: 800, deviceScaleFactor: 1 }, ''],
  ['2', 'density 2 (an iPad\'s)', { width: 1280, height: 800, deviceScaleFactor: 2 }, ''],
  ['fit', 'fit on 1920 x 1080 (scale 1.47)', { width: 1920, height: 1080, deviceScaleFactor: 1 },
    '&fit'],
].filter(([key]) => wanted.includes(key));

// Frames counted over `seconds` after a second to settle, by `count` run in the page.
async function framesPerSecond(page, count) {
  await sleep(1000);
  const first = await page.evaluate(count);
  await sleep(seconds * 1000);
  const last = await page.evaluate(count);
  return { frames: last[0] - first[0], fps: (last[0] - first[0]) / ((last[1] - first[1]) / 1000) };
}

async function measure(browser, throttle, viewport, url, trivial) {
  const page = await browser.newPage();
  try {
    await page.setViewport(viewport);
    const client = await page.createCDPSession();
    await client.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await page.goto(url);
    if (trivial) {
      await page.waitForFunction(() => window.trivialStatus?.frames > 0, { timeout: 60000 });
      return await framesPerSecond(page, () => [window.trivialStatus.frames, performance.now()]);
    }
    await page.waitForFunction(() => window.raumwogenStatus?.frames > 0, { timeout: 60000 });
    const counted = await framesPerSecond(page, () => [window.raumwogenStatus.frames,
      performance.now()]);
    const n = Math.max(1, counted.frames);
    const [compute, work, upload, pixels, width] = await page.evaluate((k) => {
      const status = window.raumwogenStatus;
      return [status.frameTimes().slice(-k), status.workTimes().slice(-k),
        status.uploadTimes().slice(-k), status.uploadPixels ? status.uploadPixels().slice(-k) : [],
        document.getElementById('PaintBox1').width];
    }, n);
    return { ...counted, width, compute: median(compute), p95: quantile(compute, 0.95),
      work: mean(work), upload: mean(upload), pixels: pixels.length ? mean(pixels) : NaN };
  } finally {
    await page.close();
  }
}

const browser = await launch('chromium');
const rates = new Map();  // "throttle/case/page" → frames a second, round by round
const note = (key, fps) => rates.set(key, [...(rates.get(key) || []), fps]);
try {
  console.log(`chromium ${await browser.version()}, ${seconds} s a count, ${rounds} round(s)`);
  for (let round = 1; round <= rounds; ++round) {
    for (const throttle of throttles) {
      for (const [key, name, viewport, fragment] of CASES) {
        let width = 800;
        for (const [i, pageUrl] of pageUrls.entries()) {
          const p = await measure(browser, throttle, viewport, `${pageUrl}#orbit${fragment}`, false);
          note(`${throttle}/${key}/${i}`, p.fps);
          width = p.width;
          console.log(`round ${round}, CPU ${throttle}x, ${name}: page ${i + 1}, canvas ` +
            `${p.width} wide, ${p.fps.toFixed(1)} frames a second; compute per frame median ` +
            `${p.compute.toFixed(2)} ms, 95th percentile ${p.p95.toFixed(2)} ms; work per ` +
            `animation frame ${p.work.toFixed(2)} ms, upload ${p.upload.toFixed(2)} ms` +
            (Number.isFinite(p.pixels) ? `, ${Math.round(p.pixels)} pixels uploaded` : ''));
        }
        // The trivial page at the scale the page drew at.
        const t = await measure(browser, throttle, viewport, `${trivialUrl}?scale=${width / 800}`,
          true);
        note(`${throttle}/${key}/trivial`, t.fps);
        console.log(`round ${round}, CPU ${throttle}x, ${name}: trivial page at scale ` +
          `${width / 800}, ${t.fps.toFixed(1)} frames a second`);
      }
    }
  }
  pageUrls.forEach((url, i) => console.log(`page ${i + 1}: ${url}`));
  for (const throttle of throttles) {
    for (const [key, name] of CASES) {
      const range = (values) => `${Math.min(...values).toFixed(1)}–${Math.max(...values).toFixed(1)}`;
      const line = [`trivial ${range(rates.get(`${throttle}/${key}/trivial`))}`,
        ...pageUrls.map((_, i) => `page ${i + 1} ${range(rates.get(`${throttle}/${key}/${i}`))}`)];
      console.log(`CPU ${throttle}x, ${name}: frames a second, ${line.join(', ')}`);
    }
  }
} finally {
  await browser.close();
}
