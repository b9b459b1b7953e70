// What the picture at the screen's own pixels costs the page in headless Chromium: frames a
// second and the work of a frame with the masses orbiting and the cross grid on, at density
// 1 and 2 (and the fit's 1.47 on a 1920 × 1080 screen), each with and without the CPU
// throttled 4 times (Chromium's own emulation). Headless Chromium paces its animation frames
// at 60 a second; a count near that is the display's rate kept.
// Usage: node bench/page_scale.mjs [PAGE.html] [seconds per count, default 5]
//   (default page build/web/raumwogen.html)
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch } from '../tests/web/browser.mjs';

const options = process.argv.slice(2);
const pageArg = options.find((arg) => arg.endsWith('.html'));
const pageUrl = pathToFileURL(path.resolve(pageArg || 'build/web/raumwogen.html')).href;
const seconds = Number(options.find((arg) => !arg.endsWith('.html')) || 5);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const quantile = (values, q) => [...values].sort((a, b) => a - b)[
  Math.min(values.length - 1, Math.floor(q * values.length))];

const CASES = [
  ['density 1, 1:1', { width: 1280, height: 800, deviceScaleFactor: 1 }, ''],
  ['density 2 (an iPad\'s)', { width: 1280, height: 800, deviceScaleFactor: 2 }, ''],
  ['fit on 1920 x 1080 (scale 1.47)', { width: 1920, height: 1080, deviceScaleFactor: 1 }, '#fit'],
];

const browser = await launch('chromium');
try {
  console.log(`chromium ${await browser.version()}, ${seconds} s a count`);
  for (const throttle of [1, 4]) {
    for (const [name, viewport, fragment] of CASES) {
      const page = await browser.newPage();
      try {
        await page.setViewport(viewport);
        const client = await page.createCDPSession();
        await client.send('Emulation.setCPUThrottlingRate', { rate: throttle });
        await page.goto(`${pageUrl}#orbit${fragment ? `&${fragment.slice(1)}` : ''}`);
        await page.waitForFunction(() => window.raumwogenStatus?.frames > 0, { timeout: 60000 });
        await sleep(1000);
        const first = await page.evaluate(() => [window.raumwogenStatus.frames, performance.now(),
          document.getElementById('PaintBox1').width]);
        await sleep(seconds * 1000);
        const last = await page.evaluate(() => [window.raumwogenStatus.frames, performance.now()]);
        const frames = last[0] - first[0];
        const fps = frames / ((last[1] - first[1]) / 1000);
        const [compute, work, upload] = await page.evaluate((n) => [
          window.raumwogenStatus.frameTimes().slice(-n), window.raumwogenStatus.workTimes().slice(-n),
          window.raumwogenStatus.uploadTimes().slice(-n)], Math.max(1, frames));
        console.log(`CPU ${throttle}x, ${name}: canvas ${first[2]} wide, ${fps.toFixed(1)} ` +
          `frames a second; compute per frame median ${quantile(compute, 0.5).toFixed(2)} ms, ` +
          `95th percentile ${quantile(compute, 0.95).toFixed(2)} ms; work per animation frame ` +
          `${mean(work).toFixed(2)} ms, upload ${mean(upload).toFixed(2)} ms`);
      } finally {
        await page.close();
      }
    }
  }
} finally {
  await browser.close();
}
